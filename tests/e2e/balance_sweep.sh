#!/usr/bin/env bash
# The balance sweep, small: three seeds of five game minutes each. It keeps
# every run's report, and its summary and plot say what the runs show.
set -euo pipefail
loafline=$1
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

/usr/bin/python3 "$source_dir/tools/balance-sweep.py" --seeds 3 --minutes 5 --jobs 3 --binary "$loafline" \
  --out "$work/sweep" > "$work/out.txt" 2>&1 || fail "the sweep failed: $(cat "$work/out.txt")"
for seed in 1 2 3; do
  [ -s "$work/sweep/seed-$seed.csv" ] || fail "no report of seed $seed"
  tail -n 1 "$work/sweep/seed-$seed.csv" | grep -q '^300.00,.*,end,$' || fail "seed $seed did not play 5 minutes"
done
/usr/bin/python3 - "$work/sweep/summary.json" "$work/sweep" << 'EOF' || fail "summary: $(cat "$work/sweep/summary.json")"
import csv, json, sys
summary = json.load(open(sys.argv[1]))
assert summary["seeds"] == 3 and summary["minutes"] == 5
for key in ("tutorialEnd", "lastPurchase", "longestWait", "customerShare"):
    assert set(summary[key]) == {"min", "median", "max"}, key
assert sorted(summary["ratePerMinute"], key=int) == ["5", "10", "20", "30", "60"]
assert summary["ratePerMinute"]["10"] is None, "no figure beyond the runs' length"
# Each seed's figures agree with its report: the purchases counted, the coins
# earned in the minute before 5 minutes, and the longest wait at least the
# time to the first purchase.
for seed, run in summary["runs"].items():
    rows = list(csv.DictReader(open("%s/seed-%s.csv" % (sys.argv[2], seed))))
    bought = [float(r["time"]) for r in rows if r["event"] == "purchase"]
    assert run["purchases"] == len(bought) > 0, seed
    at = lambda t: int([r for r in rows if float(r["time"]) <= t + 1e-6][-1]["earned"])
    assert run["ratePerMinute"]["5"] == at(300) - at(240), seed
    assert run["longestWait"] >= bought[0], seed
    assert run["lastPurchase"] is None, "five minutes leave something to buy"
    assert 0 <= run["customerShare"] < 1 and run["tutorialGifts"] > 0, seed
counts = sorted(run["purchases"] for run in summary["runs"].values())
assert summary["purchases"]["count"] == {"min": counts[0], "median": counts[1], "max": counts[2]}
assert summary["purchases"]["exist"] > counts[2]
EOF
head -c 8 "$work/sweep/balance.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "balance.png is no PNG"

# A command line it cannot run says why, and plays nothing.
if /usr/bin/python3 "$source_dir/tools/balance-sweep.py" --seeds 0 --out "$work/none" --binary "$loafline" 2> "$work/err.txt"; then
  fail "--seeds 0 was taken"
fi
grep -q -- "--seeds and --jobs take a whole number of at least 1" "$work/err.txt" || fail "unclear error: $(cat "$work/err.txt")"
[ ! -e "$work/none" ] || fail "a refused sweep wrote its folder"
