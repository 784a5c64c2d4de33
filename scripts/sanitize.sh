#!/usr/bin/env bash
# Builds every model test program (all but the window tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/, the build the fuzz targets use too (see
# scripts/configure-sanitizer.sh), and runs them without a display. Any undefined behaviour,
# memory fault or leak fails its test. Arguments go to ctest (-R <regex> runs some tests).
#
#   JOBS=2 scripts/sanitize.sh [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
jobs="${JOBS:-$(nproc)}"
bash scripts/configure-sanitizer.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j "$jobs" --target model_tests
# The suppressions hide the caches that system libraries keep for the life of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$BUILD_DIR"
env -u DISPLAY -u WAYLAND_DISPLAY ctest -LE gui --output-on-failure -j "$jobs" "$@"
