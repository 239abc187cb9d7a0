#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a while from its committed seed corpus.
#   bash scripts/fuzz.sh                 every target, 30 s each
#   FUZZ_SECONDS=3600 bash scripts/fuzz.sh MidiInputFuzz
# A crash, a sanitizer report, a leak, a framework assertion or a broken
# invariant ends the run with a failure and leaves the input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(MidiInputFuzz LibraryFileFuzz TypedTextFuzz)

bash scripts/install-deps.sh test

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DSOUNDEDITOR_BUILD_FUZZ=ON -DSOUNDEDITOR_BUILD_TESTS=OFF -DSOUNDEDITOR_WERROR=ON
cmake --build build-fuzz --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The sanitizers print a finding's stack with the symbolizer of the clang that built it.
clang_major=$(clang -dumpversion | cut -d. -f1)
symbolizer=/usr/bin/llvm-symbolizer-$clang_major
if [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
else
    echo "fuzz.sh: $symbolizer is missing (package llvm-$clang_major): a finding's stack will show bare addresses" >&2
fi
mkdir -p build-fuzz/findings
failed=()
for target in "${targets[@]}"; do
    case "$target" in
        MidiInputFuzz) seeds=fuzz/corpus/midi ;;
        LibraryFileFuzz) seeds=fuzz/corpus/libfile ;;
        TypedTextFuzz) seeds=fuzz/corpus/typed ;;
        *) echo "fuzz.sh: no such target: $target" >&2; exit 2 ;;
    esac
    work=build-fuzz/corpus/$target
    mkdir -p "$work"
    echo "== $target for $seconds s"
    if ! build-fuzz/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix=build-fuzz/findings/$target- "$work" "$seeds"; then
        echo "FAIL: $target found a fault; the input is in build-fuzz/findings/"
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAIL: ${failed[*]}"
    exit 1
fi
