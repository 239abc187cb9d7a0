# Shared by the scripts that start the application: sourced, never run.
# Needs $app (the SoundEditor executable) set by the sourcing script.

title='TALISMA lumo & quado SoundEditor'
failures=0

# require_tools TOOL...: exit 77 (skipped) when one is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "SKIPPED: $tool is not installed"
            exit 77
        fi
    done
}

# run_under_xvfb SCRIPT ARGS...: runs the script again under a virtual display, once.
run_under_xvfb() {
    if [ -z "${APP_TEST_UNDER_XVFB:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x1024x24" env APP_TEST_UNDER_XVFB=1 bash "$@"
    fi
}

# Ends the editors this script started and that still run (jobs not yet waited for).
cleanup() {
    local pid
    for pid in $(jobs -p); do
        kill -KILL "$pid" 2> /dev/null
    done
    rm -rf "$work"
}

# setup_work: a fresh folder $work for the run, removed at its end.
setup_work() {
    work=$(mktemp -d)
    chmod 755 "$work"
    trap cleanup EXIT
}

# The X11 libraries that JUCE loads and unloads again show up as leaks of unknown modules.
export ASAN_OPTIONS=detect_leaks=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_app LOG COMMAND...: starts the command in the background with its output in
# $work/LOG; its pid lands in $app_pid.
start_app() {
    local log=$1
    shift
    "$@" > "$work/$log" 2>&1 &
    app_pid=$!
}

# wait_window PID: prints the id of the editor window of that process, or nothing.
wait_window() {
    # xdotool also prints X errors on its output: keep window ids only.
    timeout 20 xdotool search --all --sync --onlyvisible --pid "$1" --name "^${title}\$" 2> /dev/null \
        | grep -E '^[0-9]+$' | head -n 1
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

check_log() {
    if grep -E 'AddressSanitizer|runtime error|Leaked objects detected|JUCE Assertion failure' "$work/$1"; then
        fail "$1 reports the errors above"
    fi
}

# said LOG: what the program wrote, without the version line of a debug build.
said() {
    grep -v '^JUCE v[0-9.]*$' "$work/$1"
}

# finish NAME: prints the logs of a failed run and exits with the verdict.
finish() {
    if [ "$failures" -ne 0 ]; then
        local log
        for log in "$work"/*.log; do
            [ -e "$log" ] || continue
            echo "--- $(basename "$log")"
            tail -n 20 "$log"
        done
        exit 1
    fi
    echo "$1: all checks passed"
    exit 0
}
