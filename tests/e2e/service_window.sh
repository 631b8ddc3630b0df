#!/usr/bin/env bash
# The service demo in a window on a virtual display, 15 s in: customers in
# their three colours stand in the lines and coins lie on the cashier's pile.
set -euo pipefail
source "$(dirname "$0")/window-run.bash"

customers=('#d9534f' '#5cb85c' '#9b59b6')
coin='#f2c230'
xvfb-run -a -s "-screen 0 1280x720x24" "$loafline" --scene "$source_dir/assets/scenes/service-demo.json" \
  --prefs "$source_dir/assets/scenes/service-demo-prefs.json" --data-dir "$work/data" \
  --frames 900 --screenshot "$work/service.png" > "$work/run.txt" 2>&1 ||
  fail "the window run failed: $(cat "$work/run.txt")"
[ -s "$work/service.png" ] || fail "no screenshot"
"$pngcheck" "$work/service.png" "${customers[@]}" "$coin" > "$work/report.txt"
count() { awk -v colour="$1" '$1 == "centroid" && $2 == colour { print $5 }' "$work/report.txt"; }

[ "$(awk '$1 == "colors" { print $2 }' "$work/report.txt")" -ge 20 ] || fail "the picture looks blank: $(cat "$work/report.txt")"
kinds=0
for colour in "${customers[@]}"; do
  [ "$(count "$colour")" -ge 150 ] && kinds=$((kinds + 1))
done
[ "$kinds" -eq 3 ] || fail "customers of all three templates should be in view: $(cat "$work/report.txt")"
[ "$(count "$coin")" -ge 300 ] || fail "no coins on the pile: $(cat "$work/report.txt")"
echo "service window: ok"
