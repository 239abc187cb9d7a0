#!/usr/bin/env bash
# Starts the application with no display to draw on: DISPLAY unset, empty, and naming
# a display that does not exist. Each start must end at once with a non-zero status
# and one line on the terminal that says why. scripts/run.sh must say the same line and
# end with status 1 before it installs or builds anything.
# Usage: start_without_display_test.sh <SoundEditor executable>.
set -u

app=${1:?usage: start_without_display_test.sh <SoundEditor executable>}

. "$(dirname "$0")/app_test_lib.sh"
setup_work
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"

# A display number that nothing listens on.
absent=":$((RANDOM % 1000 + 7000))"
while [ -e "/tmp/.X11-unix/X${absent#:}" ]; do
    absent=":$((${absent#:} + 1))"
done

# case NAME EXPECTED-END COMMAND...
check_start() {
    local name=$1 expected=$2
    shift 2
    start_app "$name.log" "$@"
    wait_exit "$app_pid" 60
    case "$status" in
        running) fail "$name: still running after 60 s" ;;
        0) fail "$name: exit status 0, expected a failure" ;;
        1) ;;
        *) fail "$name: exit status $status (a crash or a signal), expected 1" ;;
    esac
    local lines
    lines=$(said "$name.log")
    if [ "$(printf '%s\n' "$lines" | wc -l)" -ne 1 ]; then
        fail "$name: expected one line, got: $lines"
    fi
    case "$lines" in
        "$title needs a graphical display (X11), but $expected") ;;
        *) fail "$name: unexpected text: $lines" ;;
    esac
    check_log "$name.log"
}

check_start unset "DISPLAY is not set." env -u DISPLAY "$app"
check_start empty "DISPLAY is not set." env DISPLAY= "$app"
check_start absent "the display \"$absent\" (DISPLAY) cannot be reached." env DISPLAY="$absent" "$app"

# The tools run.sh installs and builds with, in front on PATH: they only note that they ran.
run_sh="$(dirname "$0")/../../scripts/run.sh"
mkdir -p "$work/fake"
for tool in sudo apt-get dpkg-query cmake ninja; do
    printf '#!/bin/sh\necho %s >> "%s"\nexit 1\n' "$tool" "$work/called" > "$work/fake/$tool"
    chmod +x "$work/fake/$tool"
done

# check_script NAME EXPECTED-END ENV-ARGUMENT...: run.sh started with that environment.
check_script() {
    local name=$1 expected=$2
    shift 2
    rm -f "$work/called"
    check_start "$name" "$expected" env "$@" PATH="$work/fake:$PATH" bash "$run_sh"
    if [ -e "$work/called" ]; then
        fail "$name: ran $(tr '\n' ' ' < "$work/called")before it ended"
    fi
}

check_script run-unset "DISPLAY is not set." -u DISPLAY
check_script run-empty "DISPLAY is not set." DISPLAY=
check_script run-absent "the display \"$absent\" (DISPLAY) cannot be reached." DISPLAY="$absent"

finish "start without a display"
