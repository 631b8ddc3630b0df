#!/usr/bin/env bash
# The scene format's reference is the game's own field tables: docs/components.json
# and docs/SCENES.md are what tools/write-scene-docs.py writes from
# `loafline --list-components`, and --check-scene answers with its exit status.
set -euo pipefail
loafline=$1
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

python3 "$source_dir/tools/write-scene-docs.py" "$loafline" --out "$work"
for file in components.json SCENES.md; do
  diff -u "$source_dir/docs/$file" "$work/$file" > "$work/diff" ||
    fail "docs/$file is stale: run python3 tools/write-scene-docs.py build/loafline ($(head -c 2000 "$work/diff"))"
done

check() {  # check EXPECTED-STATUS FILE: the exit status and output of --check-scene
  set +e
  "$loafline" --check-scene "$2" > "$work/out" 2> "$work/err"
  local status=$?
  set -e
  [ "$status" -eq "$1" ] || fail "--check-scene $2 exited $status, expected $1: $(cat "$work/out" "$work/err")"
}
check 0 "$source_dir/assets/scenes/bakery.json"
grep -q "every component has what it needs" "$work/out" || fail "no all-clear line: $(cat "$work/out")"
printf '{"objects": [{"id": "shelf", "name": "Shelf", "components": [{"type": "WarehousePlace"}]},
  {"id": "counter", "components": [{"type": "ServiceObject", "timerPerFood": -1}]}]}' > "$work/lacking.json"
check 1 "$work/lacking.json"
[ "$(wc -l < "$work/out")" -eq 3 ] || fail "expected three lines: $(cat "$work/out")"
grep -q 'lacking.json: object "shelf" (Shelf): WarehousePlace.resourceWarehousePoints is not set; set it to' "$work/out" ||
  fail "no line for the shelf: $(cat "$work/out")"
printf '{"objects": [{"id": "a", "components": [{"type": "NoSuchThing"}]}]}' > "$work/broken.json"
check 2 "$work/broken.json"
grep -q 'broken.json: /objects/0/components/0/type: unknown component' "$work/err" || fail "no load error: $(cat "$work/err")"
echo "scene docs: ok"
