#!/usr/bin/env bash
# Installs what is needed, builds the editor with sanitizers and warnings as
# errors, and runs every test; then runs each fuzz target for a short while
# (FUZZ_SECONDS, 30 by default). A failing step does not stop the ones after
# it: the fuzz targets run also when a test failed, and the script ends
# non-zero when anything failed, naming each step that did.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test || exit 1

failed=()
if cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DSOUNDEDITOR_WERROR=ON -DSOUNDEDITOR_SANITIZE=ON -DSOUNDEDITOR_BUILD_TESTS=ON \
        && cmake --build build-test; then
    ctest --test-dir build-test --output-on-failure || failed+=("the tests (ctest, the failed ones listed above)")
else
    failed+=("the test build")
fi
# fuzz.sh runs every target, also after one found a fault, and names each that did.
FUZZ_SECONDS=${FUZZ_SECONDS:-30} bash scripts/fuzz.sh || failed+=("the fuzz targets (fuzz.sh, the failed ones named above)")

if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "PASSED: every test and every fuzz target"
