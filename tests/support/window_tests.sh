#!/usr/bin/env bash
# Runs the window tests a filter names under a virtual display, screenshots kept in a folder.
# Usage: window_tests.sh <SoundEditorTests executable> <screenshot folder> <gtest filter>. Exit 77 when the tools are missing.
set -u

tests=${1:?usage: window_tests.sh <SoundEditorTests> <screenshot folder> <gtest filter>}
out=${2:?usage: window_tests.sh <SoundEditorTests> <screenshot folder> <gtest filter>}
filter=${3:?usage: window_tests.sh <SoundEditorTests> <screenshot folder> <gtest filter>}

for tool in xvfb-run Xvfb xdotool import; do
    command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

mkdir -p "$out"
export SOUNDEDITOR_WINDOW_TESTS=1 SOUNDEDITOR_ARTEFACTS="$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../lsan.supp"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$tests" --gtest_filter="$filter" --gtest_brief=1
