#!/usr/bin/env bash
# Configures and builds Torvanel into build/ (Ninja, ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
