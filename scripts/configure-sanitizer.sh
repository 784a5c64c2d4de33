#!/usr/bin/env bash
# Configures the sanitizer build that the model tests (scripts/sanitize.sh) and the fuzz
# targets (scripts/fuzz.sh) share, so that each library is compiled once for both: clang with
# AddressSanitizer, UndefinedBehaviorSanitizer (any undefined behaviour stops the run) and the
# fuzzer's coverage, -O1 with line tables (short builds, readable stack traces), without the
# window tests and the benchmarks.
#
#   scripts/configure-sanitizer.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$1
# A folder configured by another compiler is configured afresh.
if [[ -f $BUILD_DIR/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$BUILD_DIR/CMakeCache.txt"; then
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
flags="-O1 -gline-tables-only -DNDEBUG"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
    -DTORVANEL_FUZZ=ON -DTORVANEL_BUILD_TESTS=ON -DTORVANEL_BUILD_GUI_TESTS=OFF -DTORVANEL_BUILD_BENCH=OFF >/dev/null
