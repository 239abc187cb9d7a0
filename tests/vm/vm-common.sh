# Shared by the test VM scripts: messages, skipping and host packages.
# Sourced, not run.

VM_SKIP=77

vm_log() { echo "vm: $*" >&2; }

# Ends the calling script as skipped; CTest shows the line.
vm_skip() {
    echo "SKIPPED: $*"
    exit "$VM_SKIP"
}

vm_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo -n "$@"
    else
        return 126
    fi
}

vm_can_be_root() {
    [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }
}

# Installs the named Debian packages that are missing; skips the test when
# that is not possible here.
vm_need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    command -v apt-get >/dev/null 2>&1 || vm_skip "missing host packages (${missing[*]}) and no apt-get to install them"
    vm_can_be_root || vm_skip "missing host packages (${missing[*]}); installing them needs root or passwordless sudo"

    vm_log "installing host packages: ${missing[*]}"
    if ! DEBIAN_FRONTEND=noninteractive vm_as_root apt-get install -y -q --no-install-recommends "${missing[@]}" >&2; then
        vm_as_root apt-get update -q >&2 || true
        DEBIAN_FRONTEND=noninteractive vm_as_root apt-get install -y -q --no-install-recommends "${missing[@]}" >&2 \
            || vm_skip "could not install host packages: ${missing[*]}"
    fi
}

vm_cache_root() {
    echo "${SOUNDEDITOR_VM_CACHE:-$HOME/.cache/soundeditor-vm}"
}
