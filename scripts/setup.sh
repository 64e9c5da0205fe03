#!/usr/bin/env bash
# Installs the Debian packages ZARN needs (only those missing; with sudo when not root)
# and builds the program into build/.
#   scripts/setup.sh          packages to build and run
#   scripts/setup.sh --test   also the packages the tests need
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libglfw3-dev libgl-dev libopenal-dev libstb-dev libgtk-3-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool imagemagick
             python3 python3-numpy libx11-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
