#!/usr/bin/env bash
# The game in a window on a virtual display: the slice scene walked by a
# script, pictures of frame 1 and frame 120. Neither may be blank, and the
# player (its body is the scene's only #2f6fff) must have moved against the
# trash bin (#3cb371), which stands still; the camera follows the player, so
# the player alone stays put on the screen.
set -euo pipefail
source "$(dirname "$0")/window-run.bash"

player='#2f6fff'
bin='#3cb371'

# Writes frame N of the scripted walk to $work/frameN.png and its report to $work/frameN.txt.
shoot() {
  local frames=$1
  xvfb-run -a -s "-screen 0 1280x720x24" "$loafline" --scene "$source_dir/assets/scenes/slice.json" \
    --input "$source_dir/tests/e2e/slice-walk-input.json" --data-dir "$work/data$frames" \
    --frames "$frames" --screenshot "$work/frame$frames.png" > "$work/run$frames.txt" 2>&1 ||
    fail "the window run of $frames frames failed: $(cat "$work/run$frames.txt")"
  [ -s "$work/frame$frames.png" ] || fail "no screenshot after $frames frames"
  "$pngcheck" "$work/frame$frames.png" "$player" "$bin" > "$work/frame$frames.txt"
}
# field FRAMES KEY [COLOUR] COLUMN: one number of a pngcheck report.
field() {
  awk -v key="$2" -v colour="$3" -v column="$4" \
    '$1 == key && (colour == "" || $2 == colour) { print $column }' "$work/frame$1.txt"
}

shoot 1
shoot 120
grep -q '^frame time: median [0-9.]* ms, 99th percentile [0-9.]* ms over 110 frames; draw calls: median [1-9][0-9]*, most [1-9][0-9]*; triangles: median [1-9][0-9]*, most [1-9][0-9]*; first frame [0-9]* ms after start$' \
  "$work/run120.txt" || fail "no frame-time line: $(cat "$work/run120.txt")"

for frames in 1 120; do
  [ "$(field $frames size "" 2) $(field $frames size "" 3)" = "1280 720" ] ||
    fail "frame $frames is not 1280x720: $(cat "$work/frame$frames.txt")"
  [ "$(field $frames colors "" 2)" -ge 20 ] || fail "frame $frames looks blank: $(cat "$work/frame$frames.txt")"
  [ "$(field $frames centroid "$player" 5)" -ge 500 ] || fail "no player in frame $frames: $(cat "$work/frame$frames.txt")"
  [ "$(field $frames centroid "$bin" 5)" -ge 200 ] || fail "no trash bin in frame $frames: $(cat "$work/frame$frames.txt")"
done

# The player's place on the screen relative to the bin, in both frames.
moved=$(awk -v px1="$(field 1 centroid "$player" 3)" -v py1="$(field 1 centroid "$player" 4)" \
  -v bx1="$(field 1 centroid "$bin" 3)" -v by1="$(field 1 centroid "$bin" 4)" \
  -v px2="$(field 120 centroid "$player" 3)" -v py2="$(field 120 centroid "$player" 4)" \
  -v bx2="$(field 120 centroid "$bin" 3)" -v by2="$(field 120 centroid "$bin" 4)" \
  'BEGIN { dx = (px2 - bx2) - (px1 - bx1); dy = (py2 - by2) - (py1 - by1); printf "%d", sqrt(dx * dx + dy * dy) }')
[ "$moved" -ge 60 ] || fail "the player moved only $moved px against the bin between frames 1 and 120"

# A scene without a camera is framed by a default view, and the log says so once.
xvfb-run -a -s "-screen 0 1280x720x24" "$loafline" --scene "$source_dir/assets/scenes/bag-demo.json" \
  --data-dir "$work/bag" --frames 30 --screenshot "$work/bag.png" > "$work/bag.txt" 2>&1 ||
  fail "the camera-less scene failed: $(cat "$work/bag.txt")"
[ "$(grep -c 'The scene has no camera: a default view frames its' "$work/bag.txt")" -eq 1 ] ||
  fail "expected one line about the default view: $(cat "$work/bag.txt")"
"$pngcheck" "$work/bag.png" "$player" "$bin" > "$work/bag-check.txt"
awk '$1 == "centroid" && $5 < 50 { bad = 1 } END { exit bad }' "$work/bag-check.txt" ||
  fail "the default view does not show the player and the bin: $(cat "$work/bag-check.txt")"
echo "window screenshot: ok (player moved $moved px against the bin)"
