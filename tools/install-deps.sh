#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing. Safe to run
# again: it does nothing when everything is there. When another installer
# holds the package lock (an unattended upgrade, a second terminal), it waits
# for it, up to 10 minutes, and says so once.
set -euo pipefail

packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev libsdl2-dev libopenal-dev
  libglew-dev libgl-dev libimgui-dev libstb-dev fonts-dejavu-core libglm-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev xvfb xauth python3-matplotlib)
lock_wait_seconds=${LOAFLINE_LOCK_WAIT:-600}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi

# Runs apt-get with the arguments; while another installer holds one of its
# locks, tries again every few seconds until the wait is used up.
apt_get() {
  local deadline=$((SECONDS + lock_wait_seconds))
  local said=false
  local log
  log=$(mktemp)
  while true; do
    if apt-get "$@" 2> "$log"; then
      rm -f "$log"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire the dpkg frontend lock|unable to lock' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$log" >&2
      echo "Another package installer held the lock for $((lock_wait_seconds / 60)) minutes; try again when it is done." >&2
      rm -f "$log"
      return 1
    fi
    if [ "$said" = false ]; then
      echo "Another package installer is running; waiting for it to finish (up to $((lock_wait_seconds / 60)) minutes)..."
      said=true
    fi
    sleep 5
  done
}

export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
