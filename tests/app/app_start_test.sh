#!/usr/bin/env bash
# Starts the application under a virtual display: its window, a second start while it
# runs, a termination signal, and a start with a library file on the command line.
# Usage: app_start_test.sh <SoundEditor executable>. Exit 77 when the tools are missing.
set -u

app=${1:?usage: app_start_test.sh <SoundEditor executable>}

for tool in xvfb-run Xvfb xdotool; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done

if [ -z "${APP_START_TEST_UNDER_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env APP_START_TEST_UNDER_XVFB=1 bash "$0" "$@"
fi

title='TALISMA lumo & quado SoundEditor'
work=$(mktemp -d)
failures=0

# Ends the editors this script started and that still run (jobs not yet waited for).
cleanup() {
    for pid in $(jobs -p); do
        kill -KILL "$pid" 2> /dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The single-instance lock lives in the home directory: keep it away from a running editor.
export HOME="$work/home"
mkdir -p "$HOME"
# The X11 libraries that JUCE loads and unloads again show up as leaks of unknown modules.
export ASAN_OPTIONS=detect_leaks=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_app LOG ARGS...: starts the editor in the background; its pid lands in $app_pid.
start_app() {
    local log=$1
    shift
    "$app" "$@" > "$work/$log" 2>&1 &
    app_pid=$!
}

# wait_window PID: prints the id of the editor window of that process, or nothing.
wait_window() {
    timeout 20 xdotool search --sync --onlyvisible --pid "$1" --name "^${title}\$" 2> /dev/null | head -n 1
}

# wait_exit PID SECONDS: waits for the process to end; its exit status, or "running",
# lands in $status.
wait_exit() {
    local pid=$1 tenths=$(($2 * 10))
    while [ "$tenths" -gt 0 ] && kill -0 "$pid" 2> /dev/null; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    if kill -0 "$pid" 2> /dev/null; then
        status=running
    else
        wait "$pid"
        status=$?
    fi
}

window_state() {
    xdotool getwindowname "$1"
    xdotool getwindowgeometry "$1"
    xdotool search --onlyvisible --name '.' 2> /dev/null | sort
}

check_log() {
    if grep -E 'AddressSanitizer|runtime error|Leaked objects detected|JUCE Assertion failure' "$work/$1"; then
        fail "$1 reports the errors above"
    fi
}

# 1. The first start shows the window, with something drawn in it.
start_app first.log
first=$app_pid
window=$(wait_window "$first")
if [ -z "$window" ]; then
    fail "no window titled \"$title\" within 20 s"
    cat "$work/first.log"
    exit 1
fi
echo "window $window: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"

if command -v import > /dev/null && command -v identify > /dev/null; then
    sleep 0.5
    import -window "$window" "$work/window.png"
    colours=$(identify -format '%k' "$work/window.png")
    [ "${colours:-0}" -ge 3 ] || fail "the window shows only $colours colour(s)"
fi

# 2. A second start ends at once; the first one goes on with its window as it was.
before=$(window_state "$window")
start_app second.log
second=$app_pid
wait_exit "$second" 5
[ "$status" = 0 ] || fail "second start: exit status $status, expected 0 within 5 s"
sleep 0.5
kill -0 "$first" 2> /dev/null || fail "the first instance ended when the second started"
after=$(window_state "$window")
[ "$before" = "$after" ] || fail "windows changed when the second instance started: $before / $after"
check_log second.log

# 3. A termination signal quits at once and cleanly.
kill -TERM "$first"
wait_exit "$first" 5
[ "$status" = 0 ] || fail "SIGTERM: exit status $status, expected 0 within 5 s"
check_log first.log

# 4. A library file on the command line (a path with a blank): the editor still starts.
library="$work/Live Set.zlf"
{ printf 'ZLFPROG100'; head -c 6422 /dev/zero; } > "$library"
start_app library.log "$library"
third=$app_pid
window=$(wait_window "$third")
[ -n "$window" ] || fail "no window with a library file on the command line"
kill -TERM "$third"
wait_exit "$third" 5
[ "$status" = 0 ] || fail "SIGTERM after a start with a library file: exit status $status"
check_log library.log

if [ "$failures" -ne 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $(basename "$log")"
        tail -n 20 "$log"
    done
    exit 1
fi
echo "application start: all checks passed"
