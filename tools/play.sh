#!/usr/bin/env bash
# Builds the desktop player (with the debug menu) and starts the game in a
# window. Options after the script name go to the game (`--help` lists them).
# Without a display it says how to run the same game headless with
# pinloop-sim, and runs a short headless session when given no options.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" --player
build="${PINLOOP_BUILD_DIR:-$root/build}"
# A release package builds with -DPINLOOP_DEBUG_MENU=OFF; a player built here is for playing and testing.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINLOOP_TESTS=OFF -DPINLOOP_PLAYER=ON \
  -DPINLOOP_DEBUG_MENU=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target pinloop pinloop-sim

no_display() {
  echo "pinloop: no display to open the game's window on. The same game runs headless with pinloop-sim:" >&2
  echo "  $build/pinloop-sim --save-dir /tmp/pinloop-save --autoplay --seconds 600 --report report.html" >&2
  echo "  $build/pinloop-sim --help" >&2
  if [[ $# -eq 0 ]]; then
    echo "Running $build/pinloop-sim --frames 600 now." >&2
    "$build/pinloop-sim" --frames 600
    exit
  fi
  exit 2
}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  no_display "$@"
fi
# The player's messages still reach the terminal; a copy tells a missing
# display (status 2, "no display") from a refused option (also status 2).
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
set +e
"$build/pinloop" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [[ $status -eq 2 ]] && grep -q "no display" "$log"; then
  no_display "$@"
fi
exit "$status"
