#!/usr/bin/env bash
# Installs the build to a temporary prefix, other than the configured one, and starts
# the installed program under a virtual display: it must read its resources from that
# prefix's share/soundeditor (seen in the files it opens).
# Usage: installed_test.sh <SoundEditor executable> <build folder>. Exit 77 when the
# tools are missing.
set -u

app=${1:?usage: installed_test.sh <SoundEditor executable> <build folder>}
build=${2:?usage: installed_test.sh <SoundEditor executable> <build folder>}

. "$(dirname "$0")/app_test_lib.sh"
require_tools xvfb-run Xvfb xdotool strace cmake
if ! strace -qq -e trace=none true 2> /dev/null; then
    echo "SKIPPED: strace cannot trace here"
    exit 77
fi
run_under_xvfb "$0" "$@"
setup_work
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"

prefix="$work/prefix with blank"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    fail "cmake --install failed"
    finish "installed program"
fi

# The build's Resources folder and the installed one hold the shipped files, no source.
shipped=$(cd "$(dirname "$0")/../../resources" && ls | grep -vE '\.(cpp|py)$')
for folder in "$(dirname "$app")/Resources" "$prefix/share/soundeditor"; do
    [ "$(ls "$folder" 2> /dev/null)" = "$shipped" ] \
        || fail "$folder holds $(ls "$folder" 2> /dev/null | tr '\n' ' ')instead of the shipped files $(echo $shipped)"
done

installed="$prefix/bin/$(basename "$app")"
strings="$prefix/share/soundeditor/LocalizableStrings.xml"
[ -x "$installed" ] || fail "no program at $installed"
[ -f "$strings" ] || fail "no resources at $prefix/share/soundeditor"

start_app installed.log strace -f -qq -e trace=openat -o "$work/files.trace" "$installed"
tracer=$app_pid
# strace runs the program as its child: find its window by name alone.
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" 2> /dev/null | grep -E '^[0-9]+$' | head -n 1)
[ -n "$window" ] || fail "the installed program shows no window within 60 s"
[ -n "$window" ] && kill -TERM "$(xdotool getwindowpid "$window")" 2> /dev/null
wait_exit "$tracer" 20
[ "$status" = 0 ] || fail "the installed program: exit status $status after SIGTERM"

grep -F "\"$strings\"" "$work/files.trace" | grep -vq ' = -1 ' \
    || fail "the installed program did not open $strings; it opened: $(grep -F 'soundeditor' "$work/files.trace" | grep -F LocalizableStrings)"
check_log installed.log

finish "installed program"
