#!/usr/bin/env bash
# Installs the Debian 12 packages the editor needs.
#   install-deps.sh run    what building and running need
#   install-deps.sh test   that and what the tests need
set -euo pipefail

set_name=${1:-run}

run_packages=(
    juce-modules-source g++ cmake ninja-build pkg-config
    # The program's texts ask for Arial: Liberation Sans has its metrics.
    fonts-liberation fonts-dejavu-core
)
test_packages=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick strace
    # The fuzz targets: clang with its libFuzzer, and the symbolizer its
    # sanitizers look for (/usr/bin/llvm-symbolizer-14) to print a finding's stack.
    clang libclang-rt-14-dev llvm-14
    # The test VM of tests/vm.
    qemu-system-x86 debootstrap e2fsprogs busybox-static cpio kmod xz-utils
)

case "$set_name" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All packages to $set_name the editor are installed."
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root, and sudo is not installed: run this script as root," >&2
        echo "or install them as root with: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    if ! sudo -n true 2> /dev/null && ! [ -t 0 ]; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root, and sudo asks for a password with no terminal to ask on:" >&2
        echo "run this script as root, or install them as root with: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
