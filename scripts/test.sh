#!/usr/bin/env bash
# Installs what is needed, builds the editor with sanitizers and warnings as
# errors, and runs every test; then runs each fuzz target for a short while
# (FUZZ_SECONDS, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DSOUNDEDITOR_WERROR=ON -DSOUNDEDITOR_SANITIZE=ON -DSOUNDEDITOR_BUILD_TESTS=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure
FUZZ_SECONDS=${FUZZ_SECONDS:-30} bash scripts/fuzz.sh
