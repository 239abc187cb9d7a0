#!/usr/bin/env bash
# Installs what is needed, builds the editor in Release and starts it. Without a
# display to draw on it says so, as the program does, before installing or building.
set -euo pipefail
cd "$(dirname "$0")/.."

# display_problem: why $DISPLAY cannot be drawn on, or nothing. The program's own
# rule (DisplayCheck) with the tools of a bare system: DISPLAY unset or empty, or
# no X server's socket where it points. A stale socket, or a server that refuses
# the connection, is left to the program to report.
display_problem() {
    local name=${DISPLAY:-}
    if [ -z "$name" ]; then
        echo "DISPLAY is not set."
        return
    fi
    # [protocol/][host]:number[.screen]
    local address=${name#*/} host number
    host=${address%:*}
    number=${address##*:}
    number=${number%%.*}
    case "$number" in
        '' | *[!0-9]*) return ;;   # a form not checked here
    esac
    if [ -z "$host" ] || [ "$host" = unix ]; then
        # The socket file, or the abstract socket of the same name.
        [ -S "/tmp/.X11-unix/X$number" ] && return
        grep -q " @/tmp/.X11-unix/X$number\$" /proc/net/unix 2> /dev/null && return
    else
        timeout 5 bash -c 'exec 3<> "/dev/tcp/$0/$1"' "$host" $((6000 + number)) 2> /dev/null && return
    fi
    echo "the display \"$name\" (DISPLAY) cannot be reached."
}

problem=$(display_problem)
if [ -n "$problem" ]; then
    echo "TALISMA lumo & quado SoundEditor needs a graphical display (X11), but $problem" >&2
    exit 1
fi

bash scripts/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOUNDEDITOR_BUILD_TESTS=OFF
cmake --build build-release
exec build-release/SoundEditor_artefacts/Release/SoundEditor "$@"
