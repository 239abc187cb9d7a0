#!/usr/bin/env bash
# Installs what is needed, builds the editor in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOUNDEDITOR_BUILD_TESTS=OFF
cmake --build build-release
exec build-release/SoundEditor_artefacts/Release/SoundEditor "$@"
