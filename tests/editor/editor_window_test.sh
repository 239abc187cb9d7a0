#!/usr/bin/env bash
# Runs the editor panel's window tests under a virtual display.
# Usage: editor_window_test.sh <SoundEditorTests executable> <screenshot folder>. Exit 77 when the tools are missing.
set -u

tests=${1:?usage: editor_window_test.sh <SoundEditorTests> <screenshot folder>}
out=${2:-.}

for tool in xvfb-run Xvfb xdotool import; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done

mkdir -p "$out"
export SOUNDEDITOR_WINDOW_TESTS=1
export SOUNDEDITOR_ARTEFACTS="$out"
# The X11 libraries that JUCE loads and unloads again show up as leaks of unknown modules.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$tests" --gtest_filter='EditorWindow.*' --gtest_brief=1
