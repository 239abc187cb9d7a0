#!/usr/bin/env bash
# Runs the window tests in the test VM (vm-run.sh with the given arguments)
# and keeps what they left behind in a folder of its own under the folder
# named first, run-<date>-<time>-<pid> (run-latest points at the newest):
# logs, and the screenshots as PNG where ImageMagick is at hand. A later run
# neither deletes nor mixes a failed run's files. Exits as vm-run.sh does.
#
#   window-test.sh ARTEFACT_DIR VM-RUN-ARGUMENTS...
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../support/run_folders.sh"
artefacts=$(new_run_folder "$1" run) || exit 1
shift

bash "$here/vm-run.sh" --artefacts "$artefacts" "$@"
rc=$?

if command -v convert >/dev/null 2>&1; then
    find "$artefacts" -name '*.xwd' | while read -r shot; do
        convert "xwd:$shot" "${shot%.xwd}.png" 2>/dev/null && rm -f "$shot"
    done
fi
case $rc in
    0) run_folder_passed "$artefacts" ;;
    77) rm -rf "$artefacts" ;;   # skipped: nothing to keep
esac
[ $rc -eq 77 ] || echo "Artefacts: $artefacts"
exit $rc
