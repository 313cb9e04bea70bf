#!/usr/bin/env bash
# Builds pinloop with its tests and runs every test, the desktop player's
# too: they run it on a private Xvfb display with Mesa's software GL.
# PINLOOP_BUILD_DIR and PINLOOP_CMAKE_ARGS choose another build (the sanitizer run uses them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" --player
build="${PINLOOP_BUILD_DIR:-$root/build-test}"
# The player is asked for by name, so a missing package stops the build instead of skipping its tests.
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINLOOP_TESTS=ON -DPINLOOP_PLAYER=ON ${PINLOOP_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
