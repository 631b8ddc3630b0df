#!/usr/bin/env bash
# Plays the game: in a window where there is a display, otherwise the
# headless demo with its progress printed line by line.
set -euo pipefail
binary=$1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary"
fi
exec "$binary" --headless --demo
