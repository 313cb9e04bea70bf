#!/usr/bin/env bash
# Builds pinloop and starts the game. Options after the script name go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINLOOP_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pinloop-sim
if [[ $# -eq 0 ]]; then
  set -- --frames 600
fi
exec "$build/pinloop-sim" "$@"
