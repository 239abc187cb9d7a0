#!/usr/bin/env bash
# Runs the window tests and the pictures of the strip and both dialogs under a virtual display.
# Usage: dialog_window_test.sh <SoundEditorTests executable> <picture folder>. Exit 77 when the tools are missing.
set -u

tests=${1:?usage: dialog_window_test.sh <SoundEditorTests> <picture folder>}
exec bash "$(dirname "$0")/../support/window_tests.sh" "$tests" "${2:-.}" 'DialogWindow.*:DialogScreenshots.*:XEventQueue.*'
