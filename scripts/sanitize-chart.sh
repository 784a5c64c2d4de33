#!/usr/bin/env bash
# Builds the platform graphics layer, the chart library and the chart's hostile-parameter test
# with AddressSanitizer and UndefinedBehaviorSanitizer (any undefined behaviour stops the run)
# into build-asan/, and runs the test. Only this target is built, so the run stays short.
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVANEL_SANITIZE=ON -DTORVANEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target test_chartctl_hostile
# The suppression file hides the font-configuration library's lasting caches.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1" \
    "$BUILD_DIR/tests/test_chartctl_hostile"
