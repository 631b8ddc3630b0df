#!/usr/bin/env bash
# Writes the bakery's pictures in docs/, on a virtual display, each in a fresh
# data folder of its own, on the steady 1/60 s clock (so the same frame always
# shows the same moment):
#   bakery-start.png           1280x720: the autoplay's first half second, before any step is done
#   bakery-3min.png            1280x720: the autoplay in the window after three minutes of play
#   bakery-late.png            1280x720: the late game of bakery-late-prefs.json after 150 s
#   bakery-*-portrait.png      720x1280: the same three, upright
#   bakery-tutorial-done.png   1280x720: the bakery as the tutorial left it, opened again
#   bakery-portrait.png        720x1280: the same, upright
#   bakery-hands-full.png      1280x720: full hands at the flour pallet, and the hint that says what to do
#   bakery-take-first.png      1280x720: a restart at "Bring the beans", empty-handed: the line asks for beans first
#   bakery-front-wall.png      1280x720: the player walked into the front edge of the ground floor, held by its wall
# Long stretches play undrawn (--fast-forward) and only the last second is
# drawn; the tutorial, about nine minutes of the autoplay, is played through
# by the headless demo into a folder that the window then opens, 1.5 s in.
# The shots run side by side, a few minutes in all.
# Run from anywhere after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
loafline=${1:-$root/build/loafline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # NAME SIZE FRAMES FLAGS…
  local name=$1 size=$2 frames=$3
  shift 3
  # Smooth edges as a graphics card draws them: the virtual display's software renderer would leave them off.
  LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x1280x24" "$loafline" --size "$size" --frames "$frames" --msaa 4 \
    --screenshot "$root/docs/$name.png" "$@" > "$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; return 1; }
  echo "docs/$name.png: $(grep '^frame time' "$work/$name.log")"
}
"$loafline" --demo --data-dir "$work/done" > "$work/demo.log"
grep '^Tutorial finished' "$work/demo.log"
cp -r "$work/done" "$work/done-portrait"
for shape in 1280x720 720x1280; do
  suffix=$([ "$shape" = 720x1280 ] && echo -portrait || true)
  shoot bakery-start$suffix "$shape" 30 --autoplay --data-dir "$work/start$suffix" &
  shoot bakery-3min$suffix "$shape" 60 --autoplay --fast-forward 179 --data-dir "$work/3min$suffix" &
  shoot bakery-late$suffix "$shape" 60 --fast-forward 149 --prefs "$root/assets/scenes/bakery-late-prefs.json" \
    --data-dir "$work/late$suffix" &
done
shoot bakery-tutorial-done 1280x720 90 --data-dir "$work/done" &
shoot bakery-portrait 720x1280 90 --data-dir "$work/done-portrait" &
# Left along the floor and up into the flour pallet, then standing there.
echo '{"events": [{"time": 0, "joystick": [-1, 0]}, {"time": 4.0, "joystick": [0, 1]}, {"time": 6.9, "joystick": [0, 0]}]}' \
  > "$work/to-flour.json"
shoot bakery-hands-full 1280x720 900 --prefs "$root/assets/scenes/bakery-late-prefs.json" --input "$work/to-flour.json" \
  --data-dir "$work/hands-full" &
sed 's/"_currentStep": 27/"_currentStep": 13/' "$root/assets/scenes/bakery-late-prefs.json" > "$work/at-beans.json"
shoot bakery-take-first 1280x720 240 --prefs "$work/at-beans.json" --data-dir "$work/take-first" &
echo '{"events": [{"time": 0, "joystick": [0, -1]}]}' > "$work/to-front.json"
shoot bakery-front-wall 1280x720 480 --input "$work/to-front.json" --data-dir "$work/front-wall" &
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
exit "$failed"
