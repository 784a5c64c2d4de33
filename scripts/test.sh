#!/usr/bin/env bash
# Runs every test: the model tests without a display, then the window tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
BUILD_DIR="${BUILD_DIR:-build}"
cd "$BUILD_DIR"
env -u DISPLAY -u WAYLAND_DISPLAY ctest -LE gui --output-on-failure -j "${JOBS:-$(nproc)}"
xvfb-run -a ctest -L gui --output-on-failure
