#!/usr/bin/env bash
# The program's figures against their baselines, printed one a line:
#   start of SoundEditor to its window's first MapNotify, against a plain window
#   of the same framework (interleaved runs, median of 10 each), timed by
#   tools/MapWatch from the exec;
#   resident memory at that map and 2 s later, against the same plain window;
#   the benchmark's page paints and Receive All, against 10 ms and the pauses
#   the transfer must make;
#   the load average before and after the runs.
# Builds Release into build-bench. Needs Xvfb.
# Usage: bash bench/figures.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

if [ -z "${FIGURES_UNDER_XVFB:-}" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSOUNDEDITOR_BUILD_TESTS=OFF -DSOUNDEDITOR_BUILD_BENCH=ON > /dev/null
    cmake --build build-bench --target SoundEditor PlainWindow SoundEditorBench MapWatch > /dev/null
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env FIGURES_UNDER_XVFB=1 bash "$0" "$@"
fi

editor=build-bench/SoundEditor_artefacts/Release/SoundEditor
plain=build-bench/bench/plain/PlainWindow_artefacts/Release/PlainWindow
mapwatch=build-bench/tools/MapWatch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# measure PROGRAM NAME: one start, its figures appended to $work/NAME.{start,rss_map,rss_after}.
measure() {
    "$mapwatch" --after 2000 --log /dev/null -- "$1" | awk -v w="$work/$2" '
        $1 == "map_ms" { print $2 >> (w ".start") }
        $1 == "rss_map_kb" { print $2 >> (w ".rss_map") }
        $1 == "rss_after_kb" { print $2 >> (w ".rss_after") }' \
        || { echo "figures.sh: no window of $1 was mapped (MapWatch failed)" >&2; exit 1; }
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

load_before=$(load_average)
for ((i = 0; i < runs; ++i)); do
    measure "$editor" editor
    measure "$plain" plain
done
load_after=$(load_average)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-34s %12s   %-22s %12s   ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$5" "$6")"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
ms() { awk -v t="$1" 'BEGIN { printf "%.1f ms", t }'; }

es=$(median < "$work/editor.start"); ps=$(median < "$work/plain.start")
em=$(median < "$work/editor.rss_map"); pm=$(median < "$work/plain.rss_map")
ea=$(median < "$work/editor.rss_after"); pa=$(median < "$work/plain.rss_after")
row "start to first map (median of $runs)" "$(ms "$es")" "plain window" "$(ms "$ps")" "$es" "$ps"
row "resident memory at the map" "$(mib "$em")" "plain window" "$(mib "$pm")" "$em" "$pm"
row "resident memory 2 s after the map" "$(mib "$ea")" "plain window" "$(mib "$pa")" "$ea" "$pa"
echo "load average before the starts: $load_before; after: $load_after ($(nproc) cores)"

# The benchmark: the page paints and the whole Receive All through the virtual ports.
build-bench/bench/SoundEditorBench --benchmark_format=csv --benchmark_filter='Paint|ReceiveAll' \
    2> /dev/null > "$work/bench.csv" || true
# Receive All must pause 200 ms after its mode change and 1 ms before each of its 200 requests.
pauses_ms=400
awk -F, -v pauses="$pauses_ms" '
    NR > 1 && $1 != "" {
        name = $1; gsub(/"/, "", name); t = $3; unit = $5; gsub(/"/, "", unit)
        ms = unit == "ns" ? t / 1e6 : unit == "us" ? t / 1e3 : unit == "s" ? t * 1e3 : t
        if (name ~ /ReceiveAllDirect/)
            printf "%-34s %9.2f ms   %-22s %9.0f ms   ratio %.4f\n", "ReceiveAll, the handler alone", ms, "its pauses", pauses, ms / pauses
        else if (name ~ /ReceiveAll/)
            printf "%-34s %9.2f ms   %-22s %9.0f ms   ratio %.4f\n", "ReceiveAll, through virtual ports", ms, "its pauses", pauses, ms / pauses
        else
            printf "%-34s %9.2f ms   %-22s %9.0f ms   ratio %.2f\n", name, ms, "aim", 10, ms / 10
    }' "$work/bench.csv"
echo "load average at the end: $(load_average)"
