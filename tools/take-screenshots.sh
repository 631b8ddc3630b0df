#!/usr/bin/env bash
# Writes the README's pictures, docs/screenshot-1280x720.png and
# docs/screenshot-720x1280.png: the slice on a virtual display, 10.7 s into
# the demo's walk, the player carrying three sacks from the supply to the
# shelf, with some coins and sacks already saved. Run from anywhere after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
loafline=${1:-$root/build/loafline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"PlayerMoney": 1250, "WarehousePlaceValue_FlourSack_1": 2}' > "$work/prefs.json"
# --msaa 4: smooth edges as a graphics card draws them, not as the virtual display's software renderer would.
for size in 1280x720 720x1280; do
  xvfb-run -a -s "-screen 0 1920x1920x24" "$loafline" --scene "$root/assets/scenes/slice.json" \
    --input "$root/assets/scenes/slice-demo-input.json" --prefs "$work/prefs.json" --data-dir "$work/data-$size" \
    --size "$size" --frames 640 --msaa 4 --screenshot "$root/docs/screenshot-$size.png" > /dev/null
  echo "docs/screenshot-$size.png"
done
