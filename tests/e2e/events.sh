#!/usr/bin/env bash
# What tests and tools see of a run: --events writes a line per event as it
# happens, and --dump-state adds the objects (active flags, animators), the
# haptic pulses and the save ids.
set -euo pipefail
loafline=$1
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

"$loafline" --headless --autoplay --seconds 150 --data-dir "$work/data" \
  --events "$work/events.jsonl" --dump-state "$work/state.json" > /dev/null
python3 - "$work/events.jsonl" "$work/state.json" <<'PY' || fail "see above"
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
kinds = {line["event"] for line in lines}
missing = {"tutorialStep", "purchaseStep", "purchase", "sound", "haptic", "handOver", "customerSpawned"} - kinds
assert not missing, "no %s events among %s" % (missing, sorted(kinds))
frames = [line["frame"] for line in lines]
assert frames == sorted(frames), "events out of order"
assert all(set(line) >= {"frame", "time", "event"} for line in lines)
steps = [line for line in lines if line["event"] == "tutorialStep"]
assert [s["index"] for s in steps] == sorted(s["index"] for s in steps), steps
hand = next(line for line in lines if line["event"] == "handOver")
assert hand["from"] and hand["to"] and hand["kind"], hand
state = json.load(open(sys.argv[2]))
pulses = sum(1 for line in lines if line["event"] == "haptic")
assert state["haptics"]["light"] + state["haptics"]["medium"] == pulses, (state["haptics"], pulses)
assert any("animator" in o and o["animator"]["triggers"] for o in state["objects"]), "no animator fired a trigger"
assert any(not o["active"] for o in state["objects"]), "no inactive object listed"
assert all("saveId" in p for p in state["storagePlaces"]), "a storage place without its save id"
PY

# Every log line is an event too: here the warning of a scene that lacks something.
printf '{"objects": [{"id": "shelf", "components": [{"type": "WarehousePlace"}]}]}' > "$work/lacking.json"
"$loafline" --headless --scene "$work/lacking.json" --frames 2 --data-dir "$work/data" \
  --events "$work/events.jsonl" > /dev/null 2>&1
grep -q '"event":"log","level":"warning","text":".*WarehousePlace.resourceWarehousePoints is not set' "$work/events.jsonl" ||
  fail "the load's warning is not an event: $(cat "$work/events.jsonl")"
echo "events: ok"
