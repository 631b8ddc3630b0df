#!/usr/bin/env bash
# Writes the bakery's pictures in docs/: the autoplay player in the window on
# a virtual display, each shot in a fresh data folder of its own, on the
# steady 1/60 s clock (so the same frame always shows the same moment):
#   bakery-start.png           1280x720, frame 30: the first look, before any step is done
#   bakery-3min.png            1280x720, frame 10800: three minutes of play
#   bakery-tutorial-done.png   1280x720, frame 10450: the tutorial's last step shown (it comes at 2:53)
#   bakery-portrait.png        720x1280, frame 10800: three minutes of play, upright
# The four run side by side, about four minutes in all. Run from anywhere after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
loafline=${1:-$root/build/loafline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # NAME SIZE FRAMES
  LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1280x24" "$loafline" --autoplay --data-dir "$work/$1" --size "$2" \
    --frames "$3" --screenshot "$root/docs/$1.png" > "$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; return 1; }
  echo "docs/$1.png: $(grep '^frame time' "$work/$1.log")"
}
shoot bakery-start 1280x720 30 &
shoot bakery-3min 1280x720 10800 &
shoot bakery-tutorial-done 1280x720 10450 &
shoot bakery-portrait 720x1280 10800 &
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
exit "$failed"
