#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing.
set -euo pipefail

packages=(cmake make g++ pkg-config libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev)

# --player adds what the desktop player builds and runs with: SDL2, GL ES 3
# through Mesa, FreeType, libpng, the interface fonts, and Xvfb for running
# it (and its test) without a screen.
for arg in "$@"; do
  case "$arg" in
    --player)
      packages+=(libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
                 libfreetype-dev libpng-dev fonts-dejavu-core fonts-wqy-microhei xvfb xauth)
      ;;
    *)
      echo "usage: tools/deps.sh [--player]" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
