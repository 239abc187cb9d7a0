#!/usr/bin/env bash
# The program's figures against their baselines, printed one a line:
#   start of SoundEditor to its window on screen, against a plain window of the
#   same framework (interleaved runs, median of 10 each);
#   resident memory 2 s after start, against the same plain window;
#   the benchmark's page paints and Receive All, against 10 ms and the pauses
#   the transfer must make.
# Builds Release into build-bench. Needs Xvfb and xdotool.
# Usage: bash bench/figures.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

if [ -z "${FIGURES_UNDER_XVFB:-}" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSOUNDEDITOR_BUILD_TESTS=OFF -DSOUNDEDITOR_BUILD_BENCH=ON > /dev/null
    cmake --build build-bench --target SoundEditor PlainWindow SoundEditorBench > /dev/null
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env FIGURES_UNDER_XVFB=1 bash "$0" "$@"
fi

editor=build-bench/SoundEditor_artefacts/Release/SoundEditor
plain=build-bench/bench/plain/PlainWindow_artefacts/Release/PlainWindow
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

now_ms() { date +%s%3N; }

# start_ms PROGRAM TITLE: milliseconds from the start to its window on screen; the
# resident memory 2 s after the start lands in $rss_kb.
measure() {
    local program=$1 title=$2 t0 t1 pid
    t0=$(now_ms)
    "$program" > /dev/null 2>&1 &
    pid=$!
    timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name "$title" > /dev/null
    t1=$(now_ms)
    sleep $(awk -v e=$((t1 - t0)) 'BEGIN { s = 2 - e / 1000; print (s > 0 ? s : 0) }')
    rss_kb=$(awk '/^VmRSS:/ { print $2 }' /proc/$pid/status)
    kill -TERM "$pid"
    wait "$pid" 2> /dev/null || true
    start_ms=$((t1 - t0))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

: > "$work/editor.start"; : > "$work/plain.start"; : > "$work/editor.rss"; : > "$work/plain.rss"
for ((i = 0; i < runs; ++i)); do
    measure "$editor" "TALISMA lumo & quado SoundEditor"
    echo $start_ms >> "$work/editor.start"; echo $rss_kb >> "$work/editor.rss"
    measure "$plain" "Plain Window"
    echo $start_ms >> "$work/plain.start"; echo $rss_kb >> "$work/plain.rss"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-34s %12s   %-22s %12s   ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$5" "$6")"; }

es=$(median < "$work/editor.start"); ps=$(median < "$work/plain.start")
er=$(median < "$work/editor.rss"); pr=$(median < "$work/plain.rss")
row "start to window (median of $runs)" "$es ms" "plain window" "$ps ms" "$es" "$ps"
row "resident memory after 2 s" "$((er / 1024)) MiB" "plain window" "$((pr / 1024)) MiB" "$er" "$pr"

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
