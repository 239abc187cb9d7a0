#!/usr/bin/env bash
# Builds, or reuses from the cache, what the test VM boots: the distribution's
# kernel unpacked to its ELF image, a small initramfs (busybox and the disk,
# file system and share drivers) and an ext4 root image with ALSA and the
# kernel's sound modules. Prints the folder that holds them.
#
# The cache lives under ${SOUNDEDITOR_VM_CACHE:-$HOME/.cache/soundeditor-vm}
# and is keyed by this recipe: a change to it, to the initramfs script or to
# the package list builds everything anew. Exits 77 when this machine cannot.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=vm-common.sh
. "$here/vm-common.sh"

# The sequencer tools, and for the window tests an X server, a driver for its
# input, fonts and the X libraries the framework loads when it opens a window.
root_packages="alsa-utils,kmod,libasound2,xvfb,xdotool,fontconfig-config,fonts-liberation"
root_packages+=",libx11-6,libxext6,libxrandr2,libxcursor1,libxinerama1,libxrender1"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"

key="$( { cat "$here/vm-image.sh" "$here/guest-init.sh"; echo "$root_packages $suite"; } \
        | sha256sum | cut -c1-16)"
cache="$(vm_cache_root)"
dir="$cache/$key"

if [ -f "$dir/.complete" ]; then
    echo "$dir"
    exit 0
fi

mkdir -p "$cache" || vm_skip "cannot create the VM cache folder $cache"
exec 9>"$cache/.lock"
flock 9
if [ -f "$dir/.complete" ]; then
    echo "$dir"
    exit 0
fi

vm_need_packages debootstrap e2fsprogs busybox-static cpio kmod xz-utils
vm_can_be_root || vm_skip "building the VM root file system needs root or passwordless sudo (debootstrap)"

started=$SECONDS
work="$dir.tmp"
vm_as_root rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The mirror apt already uses, so that nothing but the distribution's archive is reached.
mirror_of_apt() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri="$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)"
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri="$(awk -v s="$suite" '$1 == "deb" && $3 == s { print $2; exit }' /etc/apt/sources.list)"
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}

# --- kernel ------------------------------------------------------------------
kpkg="$(kernel_package)"
if [ -z "$kpkg" ]; then
    vm_as_root apt-get update -q >&2 || true
    kpkg="$(kernel_package)"
fi
[ -n "$kpkg" ] || vm_skip "apt knows no linux-image-amd64 kernel package"
kver="${kpkg#linux-image-}"

vm_log "fetching $kpkg"
mkdir -p deb kernel
(cd deb && apt-get download -q "$kpkg" >&2 2>/dev/null) || (cd deb && vm_as_root apt-get download -q "$kpkg" >&2) \
    || vm_skip "cannot download the kernel package $kpkg"
dpkg-deb -x deb/*.deb kernel
depmod -b kernel "$kver"

# The boot image is XZ-compressed; the ELF kernel inside boots faster.
offset="$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "kernel/boot/vmlinuz-$kver" | head -1 | cut -d: -f1 || true)"
[ -n "$offset" ] || { vm_log "no XZ stream in vmlinuz-$kver"; exit 1; }
tail -c +"$((offset + 1))" "kernel/boot/vmlinuz-$kver" | xz -dc 2>/dev/null > vmlinux || true
head -c 4 vmlinux | grep -q "ELF" || { vm_log "could not unpack the ELF kernel"; exit 1; }

# --- initramfs -----------------------------------------------------------------
mkdir -p initramfs/bin initramfs/modules
cp /bin/busybox initramfs/bin/busybox
cp "$here/guest-init.sh" initramfs/init
chmod 755 initramfs/init
n=10
for m in crc32c_generic virtio_pci virtio_blk ext4 9pnet_virtio 9p; do
    for ko in $(modprobe -S "$kver" -d kernel --show-depends "$m" | awk '$1 == "insmod" { print $2 }'); do
        name="$(basename "$ko")"
        ls initramfs/modules | grep -qx "[0-9]*-$name" && continue
        cp "$ko" "initramfs/modules/$n-$name"
        n=$((n + 1))
    done
done
(cd initramfs && find . | cpio -o -H newc --quiet | gzip -1) > initramfs.cpio.gz

# --- root file system ----------------------------------------------------------
mirror="$(mirror_of_apt)"
vm_log "debootstrap $suite from $mirror (under a minute)"
vm_as_root debootstrap --variant=minbase --include="$root_packages" "$suite" rootfs "$mirror" >debootstrap.log 2>&1 \
    || { tail -20 debootstrap.log >&2; vm_skip "debootstrap of $suite from $mirror failed"; }
vm_as_root mkdir -p rootfs/share "rootfs/lib/modules/$kver/kernel"
vm_as_root cp -a "kernel/lib/modules/$kver/kernel/sound" "rootfs/lib/modules/$kver/kernel/"
vm_as_root cp -a kernel/lib/modules/"$kver"/modules.order kernel/lib/modules/"$kver"/modules.builtin* \
    "rootfs/lib/modules/$kver/"
vm_as_root depmod -b rootfs "$kver"
vm_as_root rm -rf rootfs/var/cache/apt/archives/*.deb rootfs/var/lib/apt/lists/*

size_mb=$(( $(vm_as_root du -sm rootfs | cut -f1) + 256 ))
vm_as_root mke2fs -q -t ext4 -L vmroot -d rootfs root.img "${size_mb}M" >&2
vm_as_root chown "$(id -u):$(id -g)" root.img

{
    echo "kernel $kpkg"
    echo "suite $suite from $mirror"
    echo "root packages $root_packages"
    echo "built $(date -u +%FT%TZ) in $((SECONDS - started)) s"
} > recipe.txt

vm_as_root rm -rf rootfs kernel deb initramfs
touch .complete
cd "$cache"
mv "$work" "$dir"

# Older recipes' builds are no longer used.
for old in "$cache"/*/; do
    old="${old%/}"
    [ "$old" = "$dir" ] || vm_as_root rm -rf "$old"
done

vm_log "VM image ready in $((SECONDS - started)) s: $dir"
echo "$dir"
