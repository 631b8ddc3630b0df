#!/usr/bin/env bash
# Saving under faults, as the game binary meets them: a second copy on the
# same data folder refuses to start with one line naming the folder; the
# half-written files of a killed run are removed at the next start; a link
# out of the data folder is refused with one line naming it; a disk
# that fills up during play is told in the state dump, the exit says so in
# one line with status 1 (never an abort), and with room again the game saves.
set -euo pipefail
loafline=$1
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"
trap 'kill "${first:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
bakery="$source_dir/assets/scenes/bakery.json"

# ---- A second copy ------------------------------------------------------------
"$loafline" --headless --autoplay --scene "$bakery" --seconds 100000 --data-dir "$work/data" > /dev/null 2>&1 &
first=$!
for _ in $(seq 1 200); do
  [ -f "$work/data/loafline.lock" ] && ! flock -n "$work/data/loafline.lock" true && break
  sleep 0.05
done
set +e
"$loafline" --headless --scene "$bakery" --frames 1 --data-dir "$work/data" > "$work/stdout" 2> "$work/stderr"
status=$?
set -e
kill "$first"
wait "$first" 2>/dev/null || true
[ "$status" -eq 1 ] || fail "a second copy exited $status, expected 1: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "expected one line, got: $(cat "$work/stderr")"
grep -q "another copy of the game is playing in $work/data" "$work/stderr" || fail "no folder named: $(cat "$work/stderr")"

# ---- What a killed run left, links out of the folder -------------------------
empty="$source_dir/assets/scenes/empty.json"
saves="$work/files/Saves/CreativeTrackerFiles"
mkdir -p "$saves"
sleep 0 &
dead=$!
wait "$dead"
echo left > "$saves/.walk__1.iep.tmp-$dead-0"
echo writing > "$saves/.walk__1.iep.tmp-$$-0"
"$loafline" --headless --scene "$empty" --frames 1 --data-dir "$work/files" > /dev/null 2>&1 || fail "the tidy run failed"
[ ! -e "$saves/.walk__1.iep.tmp-$dead-0" ] || fail "the temporary file of a run that is gone stayed"
[ -e "$saves/.walk__1.iep.tmp-$$-0" ] || fail "the temporary file of a writer that runs went"

expect_refused_link() {
  local link=$1
  shift
  set +e
  "$loafline" --headless --scene "$empty" --frames 1 "$@" > /dev/null 2> "$work/stderr"
  local status=$?
  set -e
  [ "$status" -eq 1 ] || fail "$link: exited $status, expected 1: $(cat "$work/stderr")"
  [ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "$link: expected one line, got: $(cat "$work/stderr")"
  grep -q "$link is a symbolic link" "$work/stderr" || fail "$link not named: $(cat "$work/stderr")"
}
mkdir "$work/elsewhere"
rm -rf "$work/files/Saves"
ln -s "$work/elsewhere" "$work/files/Saves"
expect_refused_link "$work/files/Saves" --data-dir "$work/files" --record walk
mkdir "$work/linked"
ln -s "$work/elsewhere/prefs.sqlite3" "$work/linked/prefs.sqlite3"
expect_refused_link "$work/linked/prefs.sqlite3" --data-dir "$work/linked"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files were made through a link: $(ls -A "$work/elsewhere")"

# ---- A full disk --------------------------------------------------------------
# A small disk of its own: a tmpfs in a user and mount namespace.
if ! unshare -rm true 2> /dev/null; then
  echo "no user namespaces here: the full-disk part is skipped"
  exit 0
fi
mkdir "$work/small"
unshare -rm bash -euo pipefail -c '
  loafline=$1 bakery=$2 work=$3
  fail() { echo "FAIL: $*" >&2; exit 1; }
  mount -t tmpfs -o size=1m tmpfs "$work/small"
  data=$work/small/data
  "$loafline" --headless --autoplay --scene "$bakery" --seconds 5 --data-dir "$data" > /dev/null 2>&1 ||
    fail "the first run failed"
  # Fill the disk, then free just enough for the store to open, not to play on.
  head -c 65536 /dev/zero > "$work/small/room"
  cat /dev/zero > "$work/small/filler" 2> /dev/null || true
  rm "$work/small/room"
  set +e
  "$loafline" --headless --autoplay --scene "$bakery" --seconds 60 --data-dir "$data" \
    --dump-state "$work/full.json" > /dev/null 2> "$work/full.err"
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "a run on a full disk exited $status, expected 1: $(cat "$work/full.err")"
  grep -q "\"problem\": \"Progress cannot be saved: the disk is full\"" "$work/full.json" ||
    fail "the dump does not tell the problem: $(grep -A4 saving "$work/full.json")"
  grep -q "^loafline: .*prefs.sqlite3: the last progress could not be saved" "$work/full.err" ||
    fail "no closing line: $(cat "$work/full.err")"
  [ "$(grep -c "cannot save progress" "$work/full.err")" -eq 1 ] || fail "not one line for the failures: $(cat "$work/full.err")"

  rm "$work/small/filler"
  "$loafline" --headless --autoplay --scene "$bakery" --seconds 5 --data-dir "$data" \
    --dump-state "$work/room.json" > /dev/null 2>&1 || fail "with room again the run failed"
  grep -q "\"problem\": \"\"" "$work/room.json" || fail "the problem stays: $(grep -A4 saving "$work/room.json")"
' bash "$loafline" "$bakery" "$work"
