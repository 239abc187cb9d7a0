#!/usr/bin/env bash
# Runs the window tests and the pictures of the strip and both dialogs under a virtual display.
# Usage: dialog_window_test.sh <SoundEditorTests executable> <picture folder>. Exit 77 when the tools are missing.
set -u

tests=${1:?usage: dialog_window_test.sh <SoundEditorTests> <picture folder>}
out=${2:-.}

for tool in xvfb-run Xvfb xdotool import; do
    command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

mkdir -p "$out"
export SOUNDEDITOR_WINDOW_TESTS=1 SOUNDEDITOR_ARTEFACTS="$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../lsan.supp"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$tests" --gtest_filter='DialogWindow.*:DialogScreenshots.*:XEventQueue.*' --gtest_brief=1
