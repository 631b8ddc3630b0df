#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing. Safe to run
# again: it does nothing when everything is there.
set -euo pipefail

packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev libsdl2-dev libopenal-dev
  libglew-dev libgl-dev libimgui-dev libstb-dev fonts-dejavu-core libglm-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev xvfb xauth)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
