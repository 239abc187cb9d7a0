#!/usr/bin/env bash
# Starts the application under a virtual display and checks what its first
# window shows: title, place and size, the menu bar above the page, the
# librarian page with its background, lists and buttons; then the page
# buttons and the close button with its question. Saves screenshots.
# The window must be mapped once, at its final size and place.
# Usage: window_look_test.sh <SoundEditor executable> <folder for the screenshots> <MapWatch executable>.
# Exit 77 when the tools are missing.
set -u

app=${1:?usage: window_look_test.sh <SoundEditor executable> <screenshot folder>}
shots=${2:?usage: window_look_test.sh <SoundEditor executable> <screenshot folder> <MapWatch>}
mapwatch=${3:?usage: window_look_test.sh <SoundEditor executable> <screenshot folder> <MapWatch>}

for tool in xvfb-run Xvfb xdotool import convert; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done

if [ -z "${WINDOW_LOOK_TEST_UNDER_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env WINDOW_LOOK_TEST_UNDER_XVFB=1 bash "$0" "$@"
fi

title='TALISMA lumo & quado SoundEditor'
background="$(dirname "$app")/Resources/ZRLibBG.png"
work=$(mktemp -d)
failures=0
mkdir -p "$shots"
# No screenshot of an earlier run may pass for one of this run.
rm -f "$shots"/window-start.png "$shots"/window.png "$shots"/midi-setup.png "$shots"/window-editor.png \
    "$shots"/window-librarian.png "$shots"/quit-question.png

cleanup() {
    for pid in $(jobs -p); do
        kill -KILL "$pid" 2> /dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
mkdir -p "$HOME"
# The X11 libraries that JUCE loads and unloads again show up as leaks of unknown modules.
export ASAN_OPTIONS=detect_leaks=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# pixel FILE X Y: the pixel's colour as "r,g,b" (0-255).
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# darkest FILE X Y W H / brightest ...: the lowest or highest intensity in the box, 0-255.
darkest() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format "%[fx:int(255*minima)]" info:
}
brightest() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format "%[fx:int(255*maxima)]" info:
}

# A first start under MapWatch, which follows the top-level windows from before
# the start until 2 s after the first map, then ends the editor: the window must
# be mapped once, at its final size and place, and neither move nor grow after.
"$mapwatch" --events 2000 --after 0 --timeout 20000 --log "$work/first-start.log" -- "$app" > "$work/map.txt"
mapped=$?
window_hex=$(awk '$1 == "window" { print $2 }' "$work/map.txt")
if [ "$mapped" != 0 ] || [ -z "$window_hex" ]; then
    fail "no window mapped within 20 s of the first start (MapWatch status $mapped)"
    cat "$work/map.txt" "$work/first-start.log"
else
    final="$(((1280 - 802) / 2)) $(((1024 - 626) / 2)) 802 626"
    maps=$(awk -v w="$window_hex" '$1 == "event" && $3 == "MapNotify" && $4 == w { print $5, $6, $7, $8 }' "$work/map.txt")
    echo "the first start's window $window_hex mapped at: $maps"
    map_count=$(printf '%s\n' "$maps" | grep -c .)
    first_map=$(printf '%s\n' "$maps" | head -n 1)
    [ "$map_count" = 1 ] || fail "the window was mapped $map_count times"
    [ "$first_map" = "$final" ] \
        || fail "the window was mapped at \"$first_map\", not at its final \"$final\" (x y width height)"
    later=$(awk -v w="$window_hex" '$1 == "event" && $4 == w { if (seen && $3 == "ConfigureNotify") print; if ($3 == "MapNotify") seen = 1 }' "$work/map.txt")
    [ -z "$later" ] || fail "the window was configured again after its map: $later"
fi

"$app" > "$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "^${title}\$" 2> /dev/null | head -n 1)
if [ -z "$window" ]; then
    fail "no window titled \"$title\" within 20 s"
    cat "$work/app.log"
    exit 1
fi

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y, $WIDTH x $HEIGHT"
left=$((X + 1))
menu_top=$((Y + 1 + 22))
page_top=$((menu_top + 24))

# Waits (20 s at most) until the page's top-left corner shows its background.
shot="$shots/window-start.png"
corner=$(pixel "$background" 10 13)
for _ in $(seq 100); do
    import -window root "$shot"
    [ "$(pixel "$shot" $((left + 10)) $((page_top + 10)))" = "$corner" ] && break
    sleep 0.2
done

# A 1-pixel border around a 22-pixel title bar, the 24-pixel menu bar and the 800 x 578 page.
[ "$WIDTH" = 802 ] || fail "window width $WIDTH, expected 802 (800 of content)"
[ "$HEIGHT" = 626 ] || fail "window height $HEIGHT, expected 626 (22 + 24 + 578 and the border)"
[ "$X" = $(((1280 - 802) / 2)) ] && [ "$Y" = $(((1024 - 626) / 2)) ] \
    || fail "window at $X,$Y is not centred on the 1280 x 1024 screen"
convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/window.png"

# The menu bar: a light bar with the dark names "File", "Edit" and "Option" at its left.
[ "$(brightest "$shot" $((left + 400)) $((menu_top + 4)) 300 16)" -ge 200 ] \
    || fail "no light menu bar between the title bar and the page"
for box in "File 8 36" "Edit 56 38" "Option 106 56"; do
    set -- $box
    [ "$(darkest "$shot" $((left + $2)) $((menu_top + 4)) "$3" 16)" -le 80 ] || fail "no menu name \"$1\" in the menu bar"
done

# The librarian page: its background drawn 3 pixels high, where no control covers it.
for point in "10 10" "700 100" "200 160" "430 160" "30 560" "790 570" "650 320"; do
    set -- $point
    expected=$(pixel "$background" "$1" $(($2 + 3)))
    shown=$(pixel "$shot" $((left + $1)) $((page_top + $2)))
    [ "$expected" = "$shown" ] || fail "page point $1,$2 shows $shown, the background has $expected"
done

# Both lists paint their rows over the background, light text on dark rows.
for list_x in 86 361; do
    [ "$(brightest "$shot" $((left + list_x + 30)) $((page_top + 260)) 150 200)" -ge 180 ] \
        || fail "no list rows painted at x $list_x"
done

# The transfer buttons are paler than the file buttons (pink at half the strength).
open_file=$(pixel "$shot" $((left + 644)) $((page_top + 340)))
transmit=$(pixel "$shot" $((left + 644)) $((page_top + 436)))
receive=$(pixel "$shot" $((left + 644)) $((page_top + 484)))
[ "$open_file" != "$transmit" ] && [ "$transmit" = "$receive" ] \
    || fail "button colours: Open File $open_file, Transmit All $transmit, Receive All $receive"
echo "buttons: Open File $open_file, Transmit All $transmit, Receive All $receive"

# What stands in front of the page's centre, where the MIDI Setup dialog is centred
# (320 x 168): the point between the two lists shows the page unless the dialog is there.
centre_bg=$(pixel "$background" 356 $((300 + 3)))
centre=$(pixel "$shot" $((left + 356)) $((page_top + 300)))
if [ "$centre" != "$centre_bg" ]; then
    echo "something stands in front of the page's centre ($centre): the MIDI Setup dialog"
    convert "$shot" -crop "320x168+$((left + 240))+$((page_top + 205))" +repage "$shots/midi-setup.png"
else
    echo "the page's centre shows the page itself"
fi

# The page buttons, clicked as a user would. A MIDI Setup dialog in front is closed
# with its OK first (where there is none, that click falls on the factory list).
editor_background="$(dirname "$app")/Resources/ZREditorBG.png"
click_page() {
    xdotool mousemove --window "$window" $((1 + $1)) $((1 + 22 + 24 + $2)) click 1
    # The mouse leaves the page buttons, whose hover tint would cover the tabs.
    xdotool mousemove --window "$window" 20 $((1 + 22 + 24 + 570))
}
# page_is IMAGE: whether the tab row and a block frame's place show that background.
page_is() {
    [ "$(pixel "$work/page.png" $((left + 200)) $((page_top + 160)))" = "$(pixel "$1" 200 163)" ] \
        && [ "$(pixel "$work/page.png" $((left + 80)) $((page_top + 300)))" = "$(pixel "$1" 80 303)" ]
}
# wait_page WANTED NAME: waits (20 s at most) until the librarian page is shown ("shown")
# or gone ("gone"), and saves the window as window-NAME.png.
wait_page() {
    for _ in $(seq 100); do
        import -window root "$work/page.png"
        if { [ "$1" = shown ] && page_is "$background"; } || { [ "$1" = gone ] && ! page_is "$background"; }; then
            convert "$work/page.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/window-$2.png"
            return 0
        fi
        sleep 0.2
    done
    return 1
}
click_page 402 341
click_page 220 160
if wait_page gone editor; then
    # The editor panel draws its own background over the black of the main component.
    if page_is "$editor_background"; then
        echo "the editor page shows its background"
        # A MIDI Setup dialog closed by OK fades out: the screenshot waits for it to have gone.
        faded=$(pixel "$editor_background" 250 243)
        for _ in $(seq 100); do
            [ "$(pixel "$work/page.png" $((left + 250)) $((page_top + 240)))" = "$faded" ] && break
            sleep 0.2
            import -window root "$work/page.png"
        done
        convert "$work/page.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/window-editor.png"
    else
        echo "the editor page shows no background of its own"
    fi
else
    fail "the librarian page stays after the editor's page button was clicked"
fi
click_page 434 160
wait_page shown librarian || fail "the librarian page is not shown again after its page button was clicked"

# The close button asks "Quit:"; Cancel keeps the window, OK quits.
question_shown() {
    xdotool search --all --onlyvisible --pid "$app_pid" --name '^Quit:$' 2> /dev/null | head -n 1
}
# ask_quit: clicks the close button once, waits (20 s at most) for the question and prints its id.
ask_quit() {
    local id
    xdotool mousemove --window "$window" $((WIDTH - 17)) 12 click 1
    for _ in $(seq 100); do
        id=$(question_shown)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
# answer ID KEY: presses the key in the question once and waits (20 s at most) for it to go.
answer() {
    xdotool key --window "$1" "$2" 2> /dev/null
    for _ in $(seq 100); do
        [ -z "$(question_shown)" ] && return 0
        sleep 0.2
    done
    return 1
}

if question=$(ask_quit); then
    import -window root "$shots/quit-question.png"
    answer "$question" Escape || fail "Escape does not close the quit question"
    kill -0 "$app_pid" 2> /dev/null || fail "Cancel on the quit question ended the editor"
    [ -n "$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^${title}\$" 2> /dev/null)" ] \
        || fail "the window is gone after Cancel on the quit question"

    if question=$(ask_quit); then
        answer "$question" Return || fail "Return does not close the quit question"
    else
        fail "the close button shows no \"Quit:\" question the second time"
    fi
else
    fail "the close button shows no \"Quit:\" question"
fi

# The way out ends with the leak check of the sanitized build: on a busy machine, seconds.
quit_asked=$(date +%s)
for _ in $(seq 300); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.2
done
if kill -0 "$app_pid" 2> /dev/null; then
    fail "the editor did not quit within 60 s of OK on the quit question"
    kill -TERM "$app_pid"
else
    wait "$app_pid"
    status=$?
    echo "the editor quit $(($(date +%s) - quit_asked)) s after OK on the quit question"
    [ "$status" = 0 ] || fail "exit status $status after OK on the quit question"
fi
if grep -E 'AddressSanitizer|runtime error|Leaked objects detected|JUCE Assertion failure' "$work/first-start.log" "$work/app.log"; then
    fail "the editor reports the errors above"
fi

echo "screenshots in $shots"
if [ "$failures" -ne 0 ]; then
    tail -n 20 "$work/app.log"
    exit 1
fi
echo "window look: all checks passed"
