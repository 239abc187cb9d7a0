#!/usr/bin/env bash
# Runs a test program inside the test VM and turns the console's result
# markers into the exit code: 0 when every run passed, 1 when one failed or
# the VM did not finish, 77 when this machine cannot run the VM.
#
#   vm-run.sh [--timeout S] [--env NAME=VALUE]... [--file PATH]...
#             --program PATH [--program PATH]... [--beside DIR]...
#             [--script PATH] [--artefacts DIR] [--run "NAME ARGS..."]...
#
# The programs are copied with their shared libraries (and the host's dynamic
# loader) into a folder shared with the VM over 9p, so they run there exactly
# as built here (the VM copies them into memory first); --beside copies a
# folder next to them. Each --run starts the first program once, with the
# words after NAME as its arguments, in the same boot; without --run it runs
# once without arguments. With --script each run starts that bash script
# instead, which finds the loader, the libraries and the programs in
# VM_LOADER, VM_LIB and VM_BIN and leaves what it wants kept in VM_OUT;
# --artefacts copies that folder here after the run. --file copies a file to
# /share/files/. SOUNDEDITOR_VM_VERBOSE=1 also shows the kernel's console and
# the port list.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=vm-common.sh
. "$here/vm-common.sh"

timeout_s=300
programs=()
besides=()
script=""
artefacts=""
runs=()
envs=()
files=()
while [ $# -gt 0 ]; do
    case "$1" in
        --timeout) timeout_s="$2"; shift 2 ;;
        --env) envs+=("$2"); shift 2 ;;
        --file) files+=("$2"); shift 2 ;;
        --program) programs+=("$2"); shift 2 ;;
        --beside) besides+=("$2"); shift 2 ;;
        --script) script="$2"; shift 2 ;;
        --artefacts) artefacts="$2"; shift 2 ;;
        --run) runs+=("$2"); shift 2 ;;
        *) echo "vm-run.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ ${#programs[@]} -gt 0 ] || { echo "vm-run.sh: no program to run" >&2; exit 2; }
for program in "${programs[@]}"; do
    [ -x "$program" ] || { echo "vm-run.sh: no program to run: '$program'" >&2; exit 2; }
done
[ -z "$script" ] || [ -f "$script" ] || { echo "vm-run.sh: no script '$script'" >&2; exit 2; }
[ ${#runs[@]} -gt 0 ] || runs=("run")

[ "$(uname -m)" = "x86_64" ] || vm_skip "the test VM needs an x86_64 host"
command -v dpkg-query >/dev/null 2>&1 || vm_skip "the test VM is built from Debian packages; this host has no dpkg"
vm_need_packages qemu-system-x86
command -v qemu-system-x86_64 >/dev/null 2>&1 || vm_skip "qemu-system-x86_64 is not available"

set +e
image="$(bash "$here/vm-image.sh")"
image_rc=$?
set -e
if [ $image_rc -ne 0 ]; then
    echo "$image"   # the reason, when the image cannot be built here
    exit $image_rc
fi
image="$(echo "$image" | tail -1)"
[ -f "$image/.complete" ] || { echo "vm-run.sh: no VM image" >&2; exit 1; }

share="$(mktemp -d "${TMPDIR:-/tmp}/soundeditor-vm.XXXXXX")"
trap 'rm -rf "$share"' EXIT
mkdir -p "$share/bin" "$share/lib" "$share/runs" "$share/files" "$share/out"

# The programs and every library the host's loader gives them, the loader included.
loader=""
for program in "${programs[@]}"; do
    cp -L "$program" "$share/bin/"
    while read -r lib; do
        [ -n "$lib" ] || continue
        cp -L "$lib" "$share/lib/"
        case "$(basename "$lib")" in ld-linux*) loader="$(basename "$lib")" ;; esac
    done < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }')
    [ -n "$loader" ] || { echo "vm-run.sh: ldd named no dynamic loader for $program" >&2; exit 1; }
done
prog_name="$(basename "${programs[0]}")"
for d in ${besides[@]+"${besides[@]}"}; do
    cp -a "$d" "$share/bin/"
done
[ -z "$script" ] || cp "$script" "$share/files/"

for f in ${files[@]+"${files[@]}"}; do
    cp -L "$f" "$share/files/"
done

cp "$here/guest-run.sh" "$share/guest-run.sh"
echo "$timeout_s" > "$share/run-timeout"
i=10
for r in "${runs[@]}"; do
    read -r name args <<< "$r"
    {
        echo "cd /share/files"
        for e in ${envs[@]+"${envs[@]}"}; do
            printf 'export %q\n' "$e"
        done
        if [ -n "$script" ]; then
            echo "export VM_LOADER=/tmp/test/lib/$loader VM_LIB=/tmp/test/lib VM_BIN=/tmp/test/bin VM_OUT=/share/out"
            echo "exec bash /share/files/$(basename "$script") ${args:-}"
        else
            echo "exec /tmp/test/lib/$loader --library-path /tmp/test/lib /tmp/test/bin/$prog_name ${args:-}"
        fi
    } > "$share/runs/$i-$name.sh"
    i=$((i + 1))
done

log="$share/console.log"
vm_log "booting the test VM ($(cat "$image/recipe.txt" | head -1))"
started=$SECONDS
set +e
timeout -k 10 "$((timeout_s * ${#runs[@]} + 120))" \
    qemu-system-x86_64 -accel tcg,thread=multi -cpu max -m 1024 -smp 2 \
        -nodefaults -no-user-config -display none -no-reboot -monitor none \
        -kernel "$image/vmlinux" -initrd "$image/initramfs.cpio.gz" \
        -append "console=ttyS0 quiet loglevel=3 panic=-1 rdinit=/init" \
        -drive "file=$image/root.img,format=raw,if=virtio,snapshot=on" \
        -virtfs "local,path=$share,mount_tag=share,security_model=none,id=share" \
        -serial stdio < /dev/null > "$log" 2>&1
qemu_rc=$?
set -e
wall=$((SECONDS - started))
tr -d '\r' < "$log" > "$log.txt"

if [ "${SOUNDEDITOR_VM_VERBOSE:-0}" = "1" ]; then
    echo "----- VM console -----"
    cat "$log.txt"
    echo "----------------------"
fi

booted="$(sed -n 's/.*@@VM-BOOTED uptime=\([0-9.]*\)@@.*/\1/p' "$log.txt" | head -1)"
ready="$(sed -n 's/.*@@VM-ALSA-READY uptime=\([0-9.]*\)@@.*/\1/p' "$log.txt" | head -1)"

if [ -z "$booted" ]; then
    echo "FAIL: the VM did not reach its run script (qemu exit code $qemu_rc). Console:"
    tail -40 "$log.txt"
    exit 1
fi
if [ -z "$ready" ]; then
    echo "FAIL: the VM has no ALSA sequencer. Console:"
    tail -40 "$log.txt"
    exit 1
fi

if [ -n "$artefacts" ]; then
    mkdir -p "$artefacts"
    cp -a "$share/out/." "$artefacts/"
fi

failed=0
for r in "${runs[@]}"; do
    read -r name _ <<< "$r"
    echo "===== $name ====="
    # The run's own output, between its markers.
    awk -v n="$name" '
        index($0, "@@VM-RUN-BEGIN ") && $2 ~ ("^[0-9]+-" n "$") { on = 1; next }
        index($0, "@@VM-RUN-END ") && $2 ~ ("^[0-9]+-" n "$") { on = 0 }
        on { print }' "$log.txt"
    rc="$(awk -v n="$name" 'index($0, "@@VM-RUN-END ") && $2 ~ ("^[0-9]+-" n "$") { sub(/^rc=/, "", $3); print $3 }' "$log.txt")"
    took="$(awk -v n="$name" '
        index($0, "@@VM-RUN-") && $2 ~ ("^[0-9]+-" n "$") { for (i = 3; i <= NF; ++i) if ($i ~ /^uptime=/) { sub(/^uptime=/, "", $i); sub(/@@$/, "", $i); t[++k] = $i } }
        END { if (k == 2) printf "%.1f", t[2] - t[1] }' "$log.txt")"
    if [ -z "$rc" ]; then
        echo "FAIL: $name did not finish (the VM stopped or timed out; qemu exit code $qemu_rc)"
        failed=1
    elif [ "$rc" != "0" ]; then
        echo "FAIL: $name exit code $rc"
        failed=1
    else
        echo "PASS: $name (${took} s in the VM)"
    fi
done

echo "VM figures: run script started at ${booted} s after boot, ALSA ready at ${ready} s, whole VM run ${wall} s"
exit $failed
