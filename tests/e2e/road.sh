#!/usr/bin/env bash
# The whole program as a guitarist uses it, driven from outside through X events:
# the application itself (SoundEditorEndToEnd: the shipped application object on
# virtual ports with a simulated unit) under a virtual display. Every step is
# checked on the bytes the unit got, the unit's state, files on disk and a
# screenshot kept in the artefact folder.
# Each run keeps its screenshots, the bytes sent, the unit's state and the
# program's output in a folder of its own, road-<date>-<time>-<pid>, under the
# artefact folder (road-latest points at the newest).
# Usage: road.sh <SoundEditorEndToEnd executable> [artefact folder]. Exit 77 when tools are missing.
set -u

app=${1:?usage: road.sh <SoundEditorEndToEnd executable> [artefact folder]}
art_root=${2:-$(dirname "$app")/artefacts}

. "$(dirname "$0")/../app/app_test_lib.sh"
. "$(dirname "$0")/../support/run_folders.sh"
require_tools xvfb-run Xvfb xdotool import convert od
run_under_xvfb "$0" "$@"

title='TALISMA lumo & quado SoundEditor'
work=$(mktemp -d)
art=$(new_run_folder "$art_root" road) || { echo "cannot make an artefact folder in $art_root"; exit 1; }
mkdir -p "$work/home" "$work/run" "$work/io"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run SOUNDEDITOR_E2E_DIR=$work/io
# Leaks are looked for, but for the X11 libraries' own.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp
sent=$work/io/sent.log
unit=$work/io/unit.txt
step_name="start"
started=$(date +%s)

# The start scripts' cleanup: the programs still running end, the work folder goes.
trap cleanup EXIT

# fail WHAT: ends the road with the step's name and what differed.
fail() {
    echo "FAIL in step \"$step_name\": $*"
    echo "the screenshots and logs of this run: $art"
    shot "failed"
    cp "$sent" "$art/road-sent.log" 2> /dev/null
    cp "$unit" "$art/road-unit.txt" 2> /dev/null
    echo "--- last messages sent:"; tail -n 15 "$sent" 2> /dev/null
    cp "$work/app.log" "$art/road-app.log" 2> /dev/null
    echo "--- the program's output (all of it in road-app.log):"; grep -v BadAtom "$work/app.log" | tail -n 20
    exit 1
}

step() {
    step_name=$1
    echo "== $step_name ($(($(date +%s) - started)) s)"
}

shot() {
    : "${shot_no:=0}"
    import -window root "$art/road-$(printf '%02d' "$shot_no")-$1.png" 2> /dev/null
    shot_no=$((shot_no + 1))
}

# wait_until DESCRIPTION COMMAND...: until the command succeeds, 60 s at most. The
# command runs afresh each time: what it compares, it reads itself.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" 2> /dev/null && return 0
        sleep 0.1
    done
    fail "$what did not happen within 60 s"
}

# count PATTERN: how many lines sent so far match (extended regular expression).
count() { grep -cE "$1" "$sent" 2> /dev/null || true; }
at_least() { [ "$(count "$1")" -ge "$2" ]; }

# The content's origin on the screen: a 1-pixel border, the 22-pixel title bar and the 24-pixel menu bar.
# Clicks, as with a window manager that gives a window the keyboard when it is clicked.
click() { xdotool windowfocus --sync "$window"; xdotool mousemove $((left + $1)) $((top + $2)) click 1; sleep 0.3; }
# Keys for the main window.
keys() { xdotool windowfocus --sync "$window"; xdotool key --delay 200 "$@"; sleep 0.3; }
typed() { xdotool windowfocus --sync "$window"; xdotool type --delay 60 "$1"; sleep 0.3; }
# answer KEY: a key for the question box in front (a window of its own), once it shows.
answer() {
    local box=""
    for _ in $(seq 100); do
        box=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "." 2> /dev/null \
                  | grep -E '^[0-9]+$' | grep -v "^${window}\$" | tail -n 1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no question box in front"
    xdotool windowfocus --sync "$box"
    xdotool key "$1"
    sleep 0.5
}
menu() { xdotool windowfocus --sync "$window"; xdotool mousemove $((left + $1)) $((menu_top + 12)) click 1; sleep 0.5; }

# program N of unit.txt, and of a library file, as lower-case hex without blanks.
unit_program() { awk -v p="$(printf '%03d' "$1")" '$1 == p { $1 = ""; print }' "$unit" | tr -d ' ' | tr 'A-F' 'a-f'; }
unit_edit() { awk '$1 == "edit" { $1 = ""; print }' "$unit" | tr -d ' ' | tr 'A-F' 'a-f'; }
file_program() { od -An -tx1 -v -j $((32 + 32 * $2)) -N 32 "$1" | tr -d ' \n'; }
# The program bytes of the last current-program dump sent (F0 7D 30 08 01 0F 40 <32 bytes> F7).
unit_program_is_edit() { [ "$(unit_program "$1")" = "$(unit_edit)" ]; }
unit_program_as_file() { [ "$(unit_program "$1")" = "$(file_program "$2" "$1")" ]; }
# A current-program dump sent after the last program write: the end of Transmit All has run.
restored_after_transfer() {
    awk '/ 0F 4C / { w = NR } / 0F 40 / { d = NR } END { exit !(w && d > w) }' "$sent"
}
last_dump() { grep -E '^1: F0 7D 30 08 01 0F 40 ' "$sent" | tail -n 1 | cut -d' ' -f9-40 | tr -d ' ' | tr 'A-F' 'a-f'; }

#==============================================================================
# A library file of our own: the ten header characters, 22 zero bytes, 200 programs.
library=$work/road.zlf
{
    printf 'ZLFPROG100'
    head -c 22 /dev/zero
    awk 'BEGIN { for (p = 0; p < 200; ++p) for (j = 0; j < 32; ++j)
                     printf "%c", (j < 10 ? 33 + (p * 3 + j) % 40 - 32 : (p * 7 + j * 5) % 100) }' < /dev/null
} > "$library"
[ "$(stat -c %s "$library")" = 6432 ] || { echo "the road's library file is not 6432 bytes"; exit 1; }

#==============================================================================
step "1 start with a library file"
"$app" "$library" > "$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "^${title}\$" 2> /dev/null | head -n 1)
[ -n "$window" ] || fail "no window within 30 s"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$((X + 1))
menu_top=$((Y + 1 + 22))
top=$((menu_top + 24))
xdotool windowfocus "$window"
sleep 1.5
shot "start"
# The MIDI Setup dialog stands centred in the page, in its grey.
grey=$(convert "$art/road-00-start.png" -format "%[fx:int(255*p{$((left + 400)),$((top + 215))}.r)]" info:)
[ "$grey" -ge 140 ] || fail "no MIDI Setup dialog in front of the page (grey $grey)"

step "2 OK: device inquiry and the automatic Receive All"
click 402 341
wait_until "the device inquiry on the unit's port" at_least '^1: F0 7E 7F 06 01 F7$' 1
wait_until "200 program requests" at_least '^1: F0 7D 30 08 01 0F 1C ' 200
wait_until "the edit buffer restored at the end" at_least '^1: F0 7D 30 08 01 0F 40 ' 1
sleep 1
# From the OK to the end dump, byte for byte: the device inquiry, mode 0 with
# program 0, the current-program request, every program's request, the mode
# request, then the unit's own program back. The editor page's reload sends
# parameter changes around the end; they are left out here.
maker="F0 7D 30 08 01 0F"
{
    echo "F0 7E 7F 06 01 F7"
    echo "$maker 4E 00 00 00 F7"
    echo "$maker 10 F7"
    for p in $(seq 0 199); do printf '%s 1C %02X %02X F7\n' "$maker" $((p / 100)) $((p % 100)); done
    echo "$maker 12 F7"
    echo "$maker 40 $(awk '$1 == "edit" { $1 = ""; print }' "$unit" | sed 's/^ //') F7"
} > "$work/receive-all.expected"
sed -n 's/^1: //p' "$sent" | awk '/^F0 7E 7F 06 01 F7$/ { on = 1 } on { print } on && / 0F 40 / { exit }' \
    | grep -vE "^$maker 41 01 [0-7][0-9A-F] 0[01] [0-7][0-9A-F] F7\$" > "$work/receive-all.sent"
diff -u "$work/receive-all.expected" "$work/receive-all.sent" > "$work/receive-all.diff" \
    || fail "Receive All sent other bytes than it must:
$(head -20 "$work/receive-all.diff")"
shot "received"

step "3 a row of the device program list"
before=$(count '^1: ')
click 150 $((210 + 22 + 5 * 14 + 7))
wait_until "bank select and program change for program 5" grep -qE '^1: C0 05$' "$sent"
grep -qE '^1: B0 00 00$' "$sent" || fail "no bank select 0 before the program change"
shot "row-picked"

step "4 the editor page"
click 220 161
sleep 0.5
shot "editor"
before=$(count '^1: F0 7D 30 08 01 0F 41 01 18 00 ')
xdotool mousemove $((left + 278)) $((top + 302)) mousedown 1
for dy in 10 20 30 40 50; do xdotool mousemove $((left + 278)) $((top + 302 - dy)); sleep 0.1; done
xdotool mouseup 1
wait_until "gain changes sent by the drag" at_least '^1: F0 7D 30 08 01 0F 41 01 18 00 ' $((before + 1))
before=$(count '^1: F0 7D 30 08 01 0F 41 01 14 00 ')
xdotool mousemove $((left + 642)) $((top + 302)) click 5 click 5
wait_until "cabinet changes sent by the wheel" at_least '^1: F0 7D 30 08 01 0F 41 01 14 00 ' $((before + 1))
before=$(count '^1: F0 7D 30 08 01 0F 41 01 11 01 ')
click 468 429
keys Down Return
wait_until "a reverb type sent" at_least '^1: F0 7D 30 08 01 0F 41 01 11 01 ' $((before + 1))
before=$(count '^1: F0 7D 30 08 01 0F 41 01 0B 00 ')
click 642 215
wait_until "the cabinet switch sent" at_least '^1: F0 7D 30 08 01 0F 41 01 0B 00 ' $((before + 1))
grep -A1 -E '^1: F0 7D 30 08 01 0F 41 01 0B 00 ' "$sent" | tail -n 1 | grep -q '^pause 100 ms$' \
    || fail "no 100 ms pause after the switch message"
click 338 524
keys ctrl+a
typed "500"
keys Return
wait_until "the typed delay time sent" grep -qE '^1: F0 7D 30 08 01 0F 41 01 1D 00 ' "$sent"
shot "edited"

step "5 a knob turned on the unit"
before=$(count '^1: F0 7D 30 08 01 0F 41 01 18 00 07 F7$')
echo "knob 24 7" > "$work/io/unit.do"
wait_until "the echo of the unit's gain" at_least '^1: F0 7D 30 08 01 0F 41 01 18 00 07 F7$' $((before + 1))
sleep 1.5
[ "$(count '^1: F0 7D 30 08 01 0F 41 01 18 00 07 F7$')" = $((before + 1)) ] || fail "the unit's gain came back more than once"
shot "unit-knob"

step "6 name and category"
click 281 66
keys ctrl+a
typed "road test"
keys Return
wait_until "the current-program dump with the new name" grep -qE '^1: F0 7D 30 08 01 0F 40 32 2F 21 24 00 34 25 33 34 00 ' "$sent"
before=$(count '^1: F0 7D 30 08 01 0F 41 01 0A 00 ')
click 402 72
keys Down Return
wait_until "the category sent" at_least '^1: F0 7D 30 08 01 0F 41 01 0A 00 ' $((before + 1))
shot "named"

step "7 Write Current Program"
menu 26
keys Down Down Down Down Return
sleep 0.5
shot "write-question"
answer Return
wait_until "the write request for program 5" grep -qE '^1: F0 7D 30 08 01 0F 11 00 05 F7$' "$sent"
wait_until "program 5 on the unit holding the edit buffer" unit_program_is_edit 5

step "8 copy and paste, Save As"
click 434 161
sleep 0.3
click 150 $((210 + 22 + 10 * 14 + 7))
keys ctrl+c
click 150 $((210 + 22 + 12 * 14 + 7))
keys ctrl+v
# The paste took the row of the program being edited: a new name now reaches
# the edit buffer and the unit, and no row, which holds another program.
click 281 66
keys ctrl+a
typed "gone row"
keys Return
wait_until "the current-program dump with the name" grep -qE '^1: F0 7D 30 08 01 0F 40 27 2F 2E 25 00 32 2F 37 ' "$sent"
shot "renamed-without-a-row"
saved=$work/saved.zlf
echo "$saved" > "$work/io/save.to"
menu 26
keys Down Down Return
wait_until "the saved file" test -f "$saved"
sleep 0.5
[ "$(stat -c %s "$saved")" = 6432 ] || fail "the saved file has $(stat -c %s "$saved") bytes, not 6432"
[ "$(head -c 10 "$saved")" = ZLFPROG100 ] || fail "the saved file's header is $(od -An -tx1 -N 10 "$saved")"
[ "$(file_program "$saved" 12)" = "$(file_program "$saved" 10)" ] || fail "row 12 does not hold the row 10 pasted into it"
[ "$(file_program "$saved" 5)" = "$(unit_program 5)" ] || fail "row 5 is not the program written"
[ "$(file_program "$saved" 150)" = "$(unit_program 150)" ] || fail "row 150 differs from the unit's program"
shot "saved"

step "9 Transmit All"
click 680 447
sleep 0.5
shot "transmit-question"
answer Return
for p in 0 12 150 199; do
    wait_until "program $p on the unit equal to the list" unit_program_as_file $p "$saved"
done
wait_until "every program transmitted" at_least '^1: F0 7D 30 08 01 0F 4C ' 200
wait_until "the edit buffer restored after the transfer" restored_after_transfer
sleep 0.5
shot "transmitted"

step "10 a Receive All the unit stops answering, and the unit's choice meanwhile"
request_done() { [ ! -e "$work/io/unit.do" ]; }
box_up() { xdotool search --all --onlyvisible --pid "$app_pid" --name "." 2> /dev/null | grep -E '^[0-9]+$' | grep -qv "^${window}\$"; }
echo "silent-at 50" > "$work/io/unit.do"
wait_until "the unit told to go silent" request_done
click 680 495
answer Return
wait_until "the request of program 50" grep -qE '^1: F0 7D 30 08 01 0F 1C 00 32 F7$' "$sent"
wait_until "the warning that Receive All stopped" box_up
sleep 0.5
shot "receive-stopped"
dumps=$(count '^1: F0 7D 30 08 01 0F 40 ')
echo "select 6" > "$work/io/unit.do"
wait_until "program 6 selected on the unit" request_done
wait_until "the editor on program 6 while the warning is up" grep -qx 'selected 6' "$work/io/editor.txt"
grep -qx 'transfer buttons 0' "$work/io/editor.txt" || fail "the transfer buttons are enabled while the warning is up"
answer Return
wait_until "the end of the transfer" grep -qx 'transfer buttons 1' "$work/io/editor.txt"
grep -qx 'saved 0' "$work/io/editor.txt" || fail "the transfer's edit buffer is still saved"
# The unit's choice stands: nothing older is sent over its program 6.
[ "$(count '^1: F0 7D 30 08 01 0F 40 ')" = "$dumps" ] || fail "a current-program dump went over the unit's program 6"
shot "unit-choice-stands"
echo "silent off" > "$work/io/unit.do"
wait_until "the unit answering again" request_done

step "11 quit with changed programs"
# A cut moves every row below it: all of them are marked, and sent at the quit.
click 150 $((210 + 22 + 8 * 14 + 7))
keys ctrl+x
click 150 $((210 + 22 + 3 * 14 + 7))
keys ctrl+d
shot "cut-and-cleared"

xdotool mousemove $((X + WIDTH - 12)) $((Y + 12)) click 1
sleep 0.7
shot "quit-question"
answer Return
sleep 0.7
shot "update-question"
answer Return
for _ in $(seq 600); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2> /dev/null && fail "the program still runs 60 s after the quit"
wait "$app_pid"
status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
[ "$(unit_program 3)" = "$(file_program "$saved" 3)" ] && fail "the cleared program 3 did not reach the unit"
for p in 8 57 198; do
    [ "$(unit_program $p)" = "$(file_program "$saved" $((p + 1)))" ] || fail "program $p on the unit is not the row the cut moved up"
done
grep -q "Leaked objects detected" "$work/app.log" && fail "leaked objects: $(grep -A3 'Leaked objects' "$work/app.log")"

cp "$sent" "$art/road-sent.log"
cp "$unit" "$art/road-unit.txt"
cp "$work/app.log" "$art/road-app.log"
run_folder_passed "$art"
echo "PASS: the whole road in $(($(date +%s) - started)) s; screenshots in $art"
