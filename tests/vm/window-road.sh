#!/bin/bash
# Runs inside the test VM: starts an X server and the shipped program as a user
# would, drives it only through X input events and checks what reaches the
# unit's side of the MIDI link, byte for byte.
#
#   window-road.sh unit    the simulated unit on its own sequencer port
#   window-road.sh amidi   ALSA's amidi on a virtual raw MIDI port replays the
#                          unit's recorded answers and records what arrives
#
# Needs VM_LOADER, VM_LIB and VM_BIN (set by vm-run.sh); writes screenshots
# (X window dumps) and logs to VM_OUT. Ends with 0 when every step held.
set -u

side="${1:?unit or amidi}"
model=quado
out="${VM_OUT:-/share/out}/$side"
work="/tmp/road-$side"
display=:7
rm -rf "$work"
mkdir -p "$out" "$work" "$work/fb"
export DISPLAY=$display

# Under software emulation everything is slow: every wait is for a condition,
# with a deadline far beyond what it needs.
deadline_s=90
started=$(date +%s.%N)
step_name=start
shots=0
pids=()

elapsed() { echo "$(date +%s.%N) $started" | awk '{ printf "%.1f", $1 - $2 }'; }

shot() {
    shots=$((shots + 1))
    cp "$work/fb/Xvfb_screen0" "$out/$(printf %02d $shots)-$1.xwd" 2>/dev/null || true
}

cleanup() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null
    done
    wait 2>/dev/null
    cp "$work"/*.txt "$work"/*.out "$out/" 2>/dev/null || true
}

fail() {
    echo "FAIL in step \"$step_name\": $*"
    shot "failed"
    [ -f "$work/app.out" ] && { echo "--- the program's output ---"; grep -v "BadAtom" "$work/app.out" | tail -40; }
    if [ -n "${app:-}" ] && [ -d "/proc/$app/task" ]; then
        echo "--- the program's threads: name, state, where they wait ---"
        for t in /proc/"$app"/task/*; do
            echo "$(cat "$t/comm") $(cut -d' ' -f3 "$t/stat") $(cat "$t/wchan" 2>/dev/null) syscall: $(cat "$t/syscall" 2>/dev/null)"
        done
        echo "--- the X server: $(xdotool getdisplaygeometry 2>&1) ---"
        for t in /proc/"${pids[0]}"/task/*; do
            echo "$(cat "$t/comm") $(cut -d' ' -f3 "$t/stat") $(cat "$t/wchan" 2>/dev/null)"
        done
    fi
    cleanup
    exit 1
}

step() {
    step_name="$1"
    echo "step \"$1\" at $(elapsed) s"
}

# wait_until DESCRIPTION COMMAND...: polls until the command succeeds. The
# command is run anew each time: what must be read again belongs in a function.
wait_until() {
    local what="$1" end
    shift
    end=$(( $(date +%s) + deadline_s ))
    until "$@"; do
        [ "$(date +%s)" -lt "$end" ] || fail "no $what within $deadline_s s"
        sleep 0.1
    done
}

run() { "$VM_LOADER" --library-path "$VM_LIB" "$@"; }

lines_in() { [ -f "$1" ] && wc -l < "$1" || echo 0; }

# The hexadecimal messages in a raw MIDI byte file, one a line.
messages_of() {
    od -An -tx1 -v "$1" | tr 'a-f' 'A-F' | tr -s ' \n' '\n' | awk '
        NF == 0 { next }
        /^F0$/ { if (m != "") print m; m = $0; next }
        m != "" { m = m " " $0; if ($0 == "F7") { print m; m = "" } next }
        { print }
        END { if (m != "") print m }'
}

# The block of `aconnect -l` for the client of the given name: its connections both ways.
port_is_linked() {
    aconnect -l | awk -v c="$1" '
        /^client / { on = index($0, "\x27" c "\x27") > 0 }
        on && /Connecting To:/ { to = 1 }
        on && /Connected From:/ { from = 1 }
        END { exit !(to && from) }'
}

maker="F0 7D 30 08 01 0F"

# What the program must send for the automatic Receive All, before its end
# dump: the device inquiry, mode 0 with program 0, the current-program
# request, every program's request, the mode request.
expected_receive_all() {
    echo "F0 7E 7F 06 01 F7"
    echo "$maker 4E 00 00 00 F7"
    echo "$maker 10 F7"
    local p
    for p in $(seq 0 199); do
        printf '%s 1C %02X %02X F7\n' "$maker" $((p / 100)) $((p % 100))
    done
    echo "$maker 12 F7"
}

#==============================================================================
step "X server"
Xvfb "$display" -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp >"$work/xvfb.out" 2>&1 &
pids+=($!)
wait_until "X server" xdotool getdisplaygeometry >/dev/null 2>&1

received="$work/received.txt"
if [ "$side" = unit ]; then
    step "unit on its sequencer port"
    (exec "$VM_LOADER" --library-path "$VM_LIB" "$VM_BIN/SoundEditorVmUnit" serve --model=$model \
        --received="$received" --sent="$work/sent.txt") >"$work/unit.out" 2>&1 &
    pids+=($!)
    wait_until "unit port" grep -q "serving" "$work/unit.out"
    unit_client="ZR $model"
else
    step "amidi on a virtual raw MIDI port"
    run "$VM_BIN/SoundEditorVmUnit" answers --model=$model --dir="$work/answers" >"$work/answers.out" 2>&1 \
        || fail "the unit's answers could not be recorded"
    raw_dev="$(amidi -l | awk '$2 ~ /^hw:/ && /Virtual Raw MIDI/ { print $2; exit }')"
    [ -n "$raw_dev" ] || fail "no virtual raw MIDI device: $(amidi -l)"
    card="$(echo "$raw_dev" | sed 's/^hw:\([0-9]*\),.*/\1/')"
    unit_client="Virtual Raw MIDI $card-0"
    unit_port="VirMIDI $card-0"
    raw_in="$work/raw-in.bin"
    : > "$raw_in"
    (exec amidi -p "$raw_dev" -r "$raw_in") >"$work/amidi.out" 2>&1 &
    amidi_pid=$!
    pids+=($amidi_pid)
fi
# The frame buffer is an X window dump: a header, a colour map, then the rows
# of 32-bit pixels (blue, green, red, unused).
fb="$work/fb/Xvfb_screen0"
be32() { od -An -tu1 -v -j "$1" -N 4 "$fb" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
[ "$(be32 44)" = 32 ] || fail "the frame buffer has $(be32 44) bits a pixel, not 32"
fb_start=$(( $(be32 0) + $(be32 76) * 12 ))
fb_line=$(be32 48)
# pixels_at X Y N: N pixels of the screen from X,Y rightwards, one a line in hexadecimal.
pixels_at() {
    od -An -tx1 -v -j $((fb_start + $2 * fb_line + $1 * 4)) -N $(($3 * 4)) "$fb" \
        | awk '{ for (i = 1; i <= NF; i++) { p = p $i; if (++n % 4 == 0) { print p; p = "" } } }'
}

aconnect -l > "$work/ports-before.txt"
aconnect -i > "$work/inputs-before.txt"
aconnect -o > "$work/outputs-before.txt"

step "program started"
app_started=$(elapsed)
(cd "$HOME" && exec "$VM_LOADER" --library-path "$VM_LIB" "$VM_BIN/SoundEditor") >"$work/app.out" 2>&1 &
app=$!
find_window() { window="$(xdotool search --name "SoundEditor" 2>/dev/null | head -1)"; [ -n "$window" ]; }
wait_until "main window" find_window
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 802 ] && [ "$HEIGHT" = 626 ]
}
wait_until "window of 802 x 626 (last seen: $(xdotool getwindowgeometry "$window" 2>&1 | tr '\n' ' '))" geometry
wx=$X
wy=$Y
[ "$wx" = $(((1024 - 802) / 2)) ] && [ "$wy" = $(((768 - 626) / 2)) ] || fail "the window is at $wx,$wy, not centred"
# There is no window manager to give the new window the input focus.
xdotool windowfocus --sync "$window" || fail "the window cannot take the input focus"

# Page coordinates to the screen: 1-pixel border, 22-pixel title bar, 24-pixel menu bar.
page_x() { echo $((wx + 1 + $1)); }
page_y() { echo $((wy + 1 + 22 + 24 + $1)); }
click_page() {
    xdotool mousemove "$(page_x "$1")" "$(page_y "$2")"
    sleep 0.3
    xdotool click 1
}
# The MIDI Setup dialog, 320 x 168, centred on the 800 x 578 page.
dialog_x=$(((800 - 320) / 2))
dialog_y=$(((578 - 168) / 2))
# The dialog is on the screen: its grey (red at least 140 at a point of its top)
# and more than a few colours (texts, boxes, the button) on every 12th of its rows.
dialog_shown() {
    local red colours y
    red=$(pixels_at "$(page_x $((dialog_x + 160)))" "$(page_y $((dialog_y + 10)))" 1 | cut -c5-6)
    colours=$(for y in $(seq "$(page_y "$dialog_y")" 12 "$(page_y $((dialog_y + 167)))"); do
                  pixels_at "$(page_x "$dialog_x")" "$y" 320
              done | sort -u | wc -l)
    [ -n "$red" ] && [ $((16#$red)) -ge 140 ] && [ "$colours" -gt 16 ]
}

step "MIDI Setup dialog"
if [ "$side" = unit ]; then
    wait_until "link of the preselected ports to \"$unit_client\"" port_is_linked "$unit_client"
    # The program-name panel's first fill sends its category on the port the
    # dialog opened: the initial program's, for a model not known yet.
    has_messages() { [ "$(lines_in "$received")" -ge 1 ]; }
    wait_until "category message of the first fill" has_messages
    wait_until "MIDI Setup dialog on the screen" dialog_shown
    sleep 1
    shot "midi-setup-preselected"
    aconnect -l > "$work/ports-dialog.txt"
    [ "$(cat "$received")" = "F0 7D 30 00 01 0F 41 01 0A 00 00 F7" ] \
        || fail "before OK the unit got other than the first fill's category: $(head -3 "$received")"

    before_ok=$(lines_in "$received")
    step "OK by a click"
    click_page $((dialog_x + 114 + 48)) $((dialog_y + 124 + 12))
else
    # Nothing here is named like the unit: the first ports are taken.
    wait_until "link of the first ports" port_is_linked "Midi Through"
    wait_until "MIDI Setup dialog on the screen" dialog_shown
    sleep 1
    shot "midi-setup-first-ports"
    port_is_linked "$unit_client" && fail "\"$unit_port\" was linked before it was chosen"

    # The port's place in the framework's lists, made when the program started:
    # every client's ports in the sequencer's order, but the system's.
    port_position() {
        awk -v p="$2" '
            /^client / { sys = ($2 == "0:") ; next }
            !sys && /^ +[0-9]+ / { if (index($0, "\x27" p)) { print n; exit } n++ }' "$1"
    }
    in_pos="$(port_position "$work/inputs-before.txt" "$unit_port")"
    out_pos="$(port_position "$work/outputs-before.txt" "$unit_port")"
    [ -n "$in_pos" ] && [ -n "$out_pos" ] || fail "\"$unit_port\" is not among the ports: $(cat "$work/ports-before.txt")"

    step "ports chosen with the keyboard"
    # The list is a window of its own: a click opens it, Escape closes it and
    # leaves the keyboard with the MIDI In box.
    top_windows() { xdotool search --onlyvisible --maxdepth 1 ".*" 2>/dev/null | wc -l; }
    windows_before=$(top_windows)
    list_open() { [ "$(top_windows)" -gt "$windows_before" ]; }
    list_closed() { [ "$(top_windows)" -le "$windows_before" ]; }
    click_page $((dialog_x + 88 + 104)) $((dialog_y + 48 + 10))
    wait_until "the MIDI In list" list_open
    sleep 0.5
    shot "midi-in-list"
    xdotool key Escape
    wait_until "the MIDI In list closed" list_closed
    for _ in $(seq "$in_pos"); do xdotool key Down; sleep 0.2; done
    xdotool key Tab
    sleep 0.2
    for _ in $(seq "$out_pos"); do xdotool key Down; sleep 0.2; done
    wait_until "link of the chosen ports to \"$unit_port\"" port_is_linked "$unit_client"
    sleep 1
    shot "midi-setup-chosen"
    [ -s "$raw_in" ] && fail "bytes arrived before OK: $(messages_of "$raw_in" | head -3)"

    step "OK by a click"
    click_page $((dialog_x + 114 + 48)) $((dialog_y + 124 + 12))

    # The unit's side: each request that arrives gets its recorded answer.
    declare -A answer_of
    while IFS=$'\t' read -r request file; do
        answer_of["$request"]="$file"
    done < "$work/answers/answers.txt"
fi

step "device inquiry"
[ "$side" = unit ] || before_ok=0
first_message() {
    if [ "$side" = unit ]; then sed -n "$((before_ok + 1))p" "$received"; else messages_of "$raw_in" | head -1; fi
}
has_first_message() { [ -n "$(first_message)" ]; }
wait_until "device inquiry at the unit's port" has_first_message
[ "$(first_message)" = "F0 7E 7F 06 01 F7" ] || fail "the first message is $(first_message)"

step "automatic Receive All"
receive_all_started=$(elapsed)
if [ "$side" = amidi ]; then
    # Answers the requests in order, as they arrive, until the end dump.
    answered=0
    end=$(( $(date +%s) + deadline_s ))
    while :; do
        messages_of "$raw_in" > "$work/raw-in.txt"
        mapfile -t got < "$work/raw-in.txt"
        while [ "$answered" -lt "${#got[@]}" ]; do
            file="${answer_of[${got[$answered]}]:-}"
            [ -n "$file" ] && amidi -p "$raw_dev" -s "$work/answers/$file"
            answered=$((answered + 1))
            end=$(( $(date +%s) + deadline_s ))
        done
        printf '%s\n' "${got[@]}" | grep -q "^$maker 40 " && break
        [ "$(date +%s)" -lt "$end" ] || fail "Receive All stalled after ${#got[@]} messages, the last: ${got[${#got[@]} - 1]:-}"
        sleep 0.1
    done
    raw_settled() {
        local n
        n=$(stat -c %s "$raw_in")
        sleep 2
        [ "$(stat -c %s "$raw_in")" = "$n" ]
    }
    wait_until "end of the traffic after Receive All" raw_settled
    messages_of "$raw_in" > "$received"
    unit_dump="$(od -An -tx1 -v "$work/answers/$(awk -F'\t' -v r="$maker 10 F7" '$1 == r { print $2 }' "$work/answers/answers.txt")" \
                 | tr 'a-f' 'A-F' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
else
    end_dump_arrived() { grep -q "^$maker 40 " "$received"; }
    wait_until "end of Receive All" end_dump_arrived
    settled() {
        local n
        n=$(lines_in "$received")
        sleep 2
        [ "$(lines_in "$received")" = "$n" ]
    }
    wait_until "end of the traffic after Receive All" settled
    unit_dump="$(grep -m1 "^$maker 40 " "$work/sent.txt")"
fi
receive_all_s="$(echo "$(elapsed) $receive_all_started" | awk '{ printf "%.1f", $1 - $2 }')"
shot "after-receive-all"
{
    expected_receive_all
    echo "$unit_dump"   # the end restores the program the unit had, as it sent it
} > "$work/expected.txt"
[ -n "$unit_dump" ] || fail "the unit sent no current program"
# The editor page's reload sends parameter changes back around the end dump;
# they are kept apart and shown, the requests and the dump are compared.
echo_pattern="^$maker 41 01 [0-7][0-9A-F] 0[01] [0-7][0-9A-F] F7\$"
tail -n +"$((before_ok + 1))" "$received" | grep -v -E "$echo_pattern" > "$work/receive-all.txt"
tail -n +"$((before_ok + 1))" "$received" | grep -E "$echo_pattern" > "$work/reload-echoes.txt"
diff -u "$work/expected.txt" "$work/receive-all.txt" > "$work/receive-all.diff" \
    || fail "what the unit got differs from what the program must send:
$(head -30 "$work/receive-all.diff")"
echo "Receive All over ALSA: $(lines_in "$work/receive-all.txt") messages byte for byte in $receive_all_s s;" \
     "besides them $(lines_in "$work/reload-echoes.txt") parameter changes from the editor page's reload:"
sed 's/^/    /' "$work/reload-echoes.txt"

if [ "$side" = unit ]; then
    step "editor page"
    before=$(lines_in "$received")
    click_page $((122 + 197 / 2)) $((135 + 52 / 2))
    sleep 1.5
    shot "editor-page"

    step "gain knob dragged"
    xdotool mousemove "$(page_x $((246 + 32)))" "$(page_y $((270 + 32)))"
    sleep 0.3
    xdotool mousedown 1
    for i in $(seq 1 12); do
        xdotool mousemove "$(page_x $((246 + 32)))" "$(page_y $((270 + 32 - 5 * i)))"
        sleep 0.1
    done
    xdotool mouseup 1
    changed_and_settled() {
        local n
        n=$(lines_in "$received")
        [ "$n" -gt "$before" ] && sleep 1 && [ "$(lines_in "$received")" = "$n" ]
    }
    wait_until "parameter change at the unit" changed_and_settled
    shot "gain-dragged"
    tail -n +"$((before + 1))" "$received" > "$work/drag.txt"
    grep -vqE "^$maker 41 01 18 00 [0-7][0-9A-F] F7$" "$work/drag.txt" \
        && fail "the drag sent other than gain changes: $(grep -vE "^$maker 41 01 18 00 " "$work/drag.txt" | head -3)"
    # Upwards the value only grows.
    last=-1
    while read -r line; do
        value=$((16#${line:30:2}))
        [ "$value" -gt "$last" ] || fail "the gain did not grow with the drag: $(tr '\n' '|' < "$work/drag.txt")"
        last=$value
    done < "$work/drag.txt"
    echo "Knob drag: $(lines_in "$work/drag.txt") gain changes, the last $(tail -1 "$work/drag.txt")"
fi

step "close button and Quit"
# The close button is the title bar's rightmost, 20 pixels wide, 5 from the end.
xdotool mousemove $((wx + 1 + 800 - 5 - 10)) $((wy + 1 + 11))
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
find_question() { question="$(xdotool search --name "^Quit:" 2>/dev/null | head -1)"; [ -n "$question" ]; }
wait_until "\"Quit:\" question" find_question
sleep 1
xdotool windowfocus --sync "$question" || true
shot "quit-question"
xdotool key Return
exit_end=$(( $(date +%s) + deadline_s ))
while kill -0 "$app" 2>/dev/null; do
    [ "$(date +%s)" -lt "$exit_end" ] || fail "the program did not end after \"Quit:\" OK"
    sleep 0.2
done
wait "$app"
app_rc=$?
[ "$app_rc" = 0 ] || fail "the program ended with status $app_rc"
if grep -E "LeakSanitizer|AddressSanitizer|runtime error:|Leaked objects|JUCE Assertion" "$work/app.out"; then
    fail "the program reported faults on its way out"
fi

echo "FIGURE window road with $side: $(echo "$(elapsed) $app_started" | awk '{ printf "%.1f", $1 - $2 }') s from the start to the exit"
cleanup
exit 0
