#!/usr/bin/env bash
# Runs the window tests in the test VM (vm-run.sh with the given arguments)
# and keeps what they left behind in the folder named first: logs, and the
# screenshots as PNG where ImageMagick is at hand. Exits as vm-run.sh does.
#
#   window-test.sh ARTEFACT_DIR VM-RUN-ARGUMENTS...
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
artefacts="$1"
shift
rm -rf "$artefacts"
mkdir -p "$artefacts"

bash "$here/vm-run.sh" --artefacts "$artefacts" "$@"
rc=$?

if command -v convert >/dev/null 2>&1; then
    find "$artefacts" -name '*.xwd' | while read -r shot; do
        convert "xwd:$shot" "${shot%.xwd}.png" 2>/dev/null && rm -f "$shot"
    done
fi
[ $rc -eq 77 ] || echo "Artefacts: $artefacts"
exit $rc
