#!/usr/bin/env bash
# One running editor per user, under a virtual display. Two users are simulated by two
# home folders (one with a runtime folder, one without, so that its lock lands in its
# cache folder): each user's second start ends at once, with status 0 and one line, and
# leaves that user's first editor running; one user's editor does not keep another user
# from starting. When run as root with unshare and setpriv, also the start of an
# unprivileged user who finds the framework's machine-wide lock file of another user in
# /var/tmp (a private /var/tmp in a mount namespace, so the machine's stays untouched).
# Usage: single_instance_test.sh <SoundEditor executable>. Exit 77 when the tools are missing.
set -u

app=${1:?usage: single_instance_test.sh <SoundEditor executable>}

. "$(dirname "$0")/app_test_lib.sh"
require_tools xvfb-run Xvfb xdotool
run_under_xvfb "$0" "$@"
setup_work

running_line="$title is already running."

# second_start NAME FIRST-PID COMMAND...: a second start while FIRST-PID runs.
second_start() {
    local name=$1 first=$2
    shift 2
    start_app "$name.log" "$@"
    wait_exit "$app_pid" 20
    [ "$status" = 0 ] || fail "$name: exit status $status, expected 0 within 20 s"
    [ "$(said "$name.log")" = "$running_line" ] || fail "$name: expected \"$running_line\", got: $(said "$name.log")"
    check_log "$name.log"
    kill -0 "$first" 2> /dev/null || fail "$name: the first editor ended"
}

# first_start NAME COMMAND...: a start that must show its window; its pid lands in $app_pid.
first_start() {
    local name=$1
    shift
    start_app "$name.log" "$@"
    [ -n "$(wait_window "$app_pid")" ] || fail "$name: no window within 20 s"
}

# stop PID NAME: ends an editor with a termination signal.
stop() {
    kill -TERM "$1" 2> /dev/null
    wait_exit "$1" 20
    [ "$status" = 0 ] || fail "$2: exit status $status after SIGTERM"
    check_log "$2.log"
}

mkdir -p "$work/alice/run" "$work/bob"
as_alice=(env HOME="$work/alice" XDG_RUNTIME_DIR="$work/alice/run" XDG_CACHE_HOME= "$app")
as_bob=(env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME HOME="$work/bob" "$app")

# 1. Alice starts twice.
first_start alice1 "${as_alice[@]}"
alice=$app_pid
[ -e "$work/alice/run/soundeditor.lock" ] || fail "no lock in alice's runtime folder"
second_start alice2 "$alice" "${as_alice[@]}"

# 2. Bob starts while alice's editor runs, then starts a second time.
first_start bob1 "${as_bob[@]}"
bob=$app_pid
[ -e "$work/bob/.cache/soundeditor/instance.lock" ] || fail "no lock in bob's cache folder"
second_start bob2 "$bob" "${as_bob[@]}"

stop "$bob" bob1
stop "$alice" alice1

# 3. After the first editor has ended, the next start runs again.
first_start alice3 "${as_alice[@]}"
stop "$app_pid" alice3

# 4. An unprivileged user finds another user's lock file in the framework's place.
if [ "$(id -u)" -eq 0 ] && command -v unshare > /dev/null && command -v setpriv > /dev/null \
        && unshare -m --propagation private true 2> /dev/null \
        && setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$app"; then
    nobody_home="$work/nobody"
    mkdir -p "$work/vartmp" "$nobody_home"
    chmod 1777 "$work/vartmp"
    # Left by root, readable by all, writable by root alone.
    : > "$work/vartmp/juceAppLock_$title"
    chmod 644 "$work/vartmp/juceAppLock_$title"
    cp "${XAUTHORITY:?}" "$nobody_home/.Xauthority"
    chown -R nobody "$nobody_home"
    as_nobody=(unshare -m --propagation private bash -c \
        'mount --bind "$1" /var/tmp && shift && exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"' _ \
        "$work/vartmp" env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME HOME="$nobody_home" \
        XAUTHORITY="$nobody_home/.Xauthority" "$app")
    first_start nobody1 "${as_nobody[@]}"
    nobody=$app_pid
    second_start nobody2 "$nobody" "${as_nobody[@]}"
    stop "$nobody" nobody1
else
    echo "note: not root, no unshare or setpriv, or the program is out of nobody's reach:"
    echo "note: the case of another user's lock file is left out"
fi

finish "single instance"
