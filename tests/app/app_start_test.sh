#!/usr/bin/env bash
# Starts the application under a virtual display: its window, a second start while it
# runs, a termination signal, and a start with a library file on the command line.
# Usage: app_start_test.sh <SoundEditor executable>. Exit 77 when the tools are missing.
set -u

app=${1:?usage: app_start_test.sh <SoundEditor executable>}

. "$(dirname "$0")/app_test_lib.sh"
require_tools xvfb-run Xvfb xdotool
run_under_xvfb "$0" "$@"
setup_work

# The single-instance lock lives in the user's runtime folder: keep it away from a
# running editor.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"

# 1. The first start shows the window, with something drawn in it.
start_app first.log "$app"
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
start_app second.log "$app"
second=$app_pid
wait_exit "$second" 20
[ "$status" = 0 ] || fail "second start: exit status $status, expected 0 within 20 s"
sleep 0.5
kill -0 "$first" 2> /dev/null || fail "the first instance ended when the second started"
after=$(window_state "$window")
[ "$before" = "$after" ] || fail "windows changed when the second instance started: $before / $after"
check_log second.log

# 3. A termination signal quits at once and cleanly.
kill -TERM "$first"
wait_exit "$first" 20
[ "$status" = 0 ] || fail "SIGTERM: exit status $status, expected 0 within 20 s"
check_log first.log

# 4. A library file on the command line (a path with a blank): the editor still starts.
library="$work/Live Set.zlf"
{ printf 'ZLFPROG100'; head -c 6422 /dev/zero; } > "$library"
start_app library.log "$app" "$library"
third=$app_pid
window=$(wait_window "$third")
[ -n "$window" ] || fail "no window with a library file on the command line"
kill -TERM "$third"
wait_exit "$third" 20
[ "$status" = 0 ] || fail "SIGTERM after a start with a library file: exit status $status"
check_log library.log

finish "application start"
