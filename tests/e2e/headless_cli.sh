#!/usr/bin/env bash
# The headless command line: a timed run with a state dump, and the one-line
# errors with exit status 2 for bad flags.
set -euo pipefail
loafline=$1
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

"$loafline" --headless --scene "$source_dir/assets/scenes/empty.json" --seconds 2 \
  --data-dir "$work/data" --dump-state "$work/out.json" > "$work/summary"
grep -q "^Ran 2.00 s of game time in 120 frames (.* s of wall time); state written to $work/out.json\$" "$work/summary" ||
  fail "no summary line: $(cat "$work/summary")"
grep -q '"frames": 120' "$work/out.json" || fail "expected 120 frames: $(cat "$work/out.json")"
grep -q '"time": 2.0' "$work/out.json" || fail "expected time 2.0"
[ -f "$work/data/prefs.sqlite3" ] || fail "no preference store in the data folder"

# --prefs values are set before the scene loads and show in the dump.
printf '{"PlayerMoney": 50, "Volume": 0.5, "Name": "baker"}' > "$work/prefs.json"
"$loafline" --headless --scene "$source_dir/assets/scenes/empty.json" --frames 3 --fps 30 \
  --data-dir "$work/data" --prefs "$work/prefs.json" --dump-state "$work/out.json" > /dev/null
grep -q '"PlayerMoney": 50' "$work/out.json" || fail "prefs missing from the dump"
grep -q '"Name": "baker"' "$work/out.json" || fail "text pref missing from the dump"
grep -q '"frames": 3' "$work/out.json" || fail "expected 3 frames"

expect_usage_error() {
  local expected=$1
  shift
  set +e
  "$loafline" "$@" > "$work/stdout" 2> "$work/stderr"
  local status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$* exited $status, expected 2"
  [ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "$*: expected one line, got: $(cat "$work/stderr")"
  grep -q -- "$expected" "$work/stderr" || fail "$*: expected '$expected' in: $(cat "$work/stderr")"
}
# Each message says what is allowed.
expect_usage_error 'unknown flag "--bogus"' --headless --bogus
expect_usage_error 'no such file' --headless --scene "$work/missing.json"
expect_usage_error '--scene: ".*" is a folder; give a file' --headless --scene "$work"
expect_usage_error '--fps: "zero" is not a whole number; give 1 to 1000' --headless --fps zero
expect_usage_error '--fps: 0 is out of range; give 1 to 1000' --headless --fps 0
expect_usage_error '--seconds: -1 is out of range; give 0 to ' --headless --seconds -1
expect_usage_error '--seconds needs a value' --headless --seconds
expect_usage_error '--size: 10x10 is out of range; give WxH like 1280x720, each side 320 to' --size 10x10
expect_usage_error '--size: "1280x" is not a size; give WxH like 1280x720' --size 1280x
DISPLAY='' WAYLAND_DISPLAY='' expect_usage_error '--screenshot needs a display: run it under xvfb-run -a' \
  --screenshot "$work/shot.png" --frames 2
printf '{"events": [{"time": 1, "key": "m"}]}' > "$work/input.json"
expect_usage_error 'unknown value "m"; did you mean "M"? (one of: A B C' --headless --input "$work/input.json"
printf '{"objects": [{"id": "a", "components": [{"type": "NoSuchThing"}]}]}' > "$work/broken.json"
expect_usage_error 'broken.json: /objects/0/components/0/type: unknown component' --headless --scene "$work/broken.json" --data-dir "$work/data"
printf '{"PlayerMoney": [1]}' > "$work/badprefs.json"
expect_usage_error '/PlayerMoney' --headless --scene "$source_dir/assets/scenes/empty.json" --data-dir "$work/data" --prefs "$work/badprefs.json"

# Hostile files: each is refused with the file and its JSON path, never a crash.
opens=$(head -c 100000 /dev/zero | tr '\0' '[')
closes=$(head -c 100000 /dev/zero | tr '\0' ']')
empty="$source_dir/assets/scenes/empty.json"
printf '{"objects": [{"id": "a", "components": [{"type": "SphereCollider", "radius": %s%s}]}]}' "$opens" "$closes" > "$work/deep.json"
expect_usage_error 'deep.json: /objects/0/components/0/radius/0/0.*: nested deeper than' --headless --scene "$work/deep.json" --data-dir "$work/data"
printf '{"PlayerMoney": %s%s}' "$opens" "$closes" > "$work/deepprefs.json"
expect_usage_error 'deepprefs.json: /PlayerMoney/0.*: nested deeper than' --headless --scene "$empty" --data-dir "$work/data" --prefs "$work/deepprefs.json"
printf '{"events": [{"time": 1, "joystick": %s%s}]}' "$opens" "$closes" > "$work/deepinput.json"
expect_usage_error 'deepinput.json: /events/0/joystick/0.*: nested deeper than' --headless --scene "$empty" --data-dir "$work/data" --input "$work/deepinput.json"
printf '{"objects": [{"id": "a", "components": [{"type": "SphereCollider", "radius": 1e400}]}]}' > "$work/huge.json"
expect_usage_error 'huge.json: /objects/0/components/0/radius: number 1e400 is out of range' --headless --scene "$work/huge.json" --data-dir "$work/data"
printf '{"Volume": -1e400}' > "$work/hugeprefs.json"
expect_usage_error 'hugeprefs.json: /Volume: number -1e400 is out of range' --headless --scene "$empty" --data-dir "$work/data" --prefs "$work/hugeprefs.json"
printf '{"events": [{"time": 1e400, "key": "M"}]}' > "$work/hugeinput.json"
expect_usage_error 'hugeinput.json: /events/0/time: number 1e400 is out of range' --headless --scene "$empty" --data-dir "$work/data" --input "$work/hugeinput.json"
printf '{"PlayerMoney": 18446744073709551516}' > "$work/wrapprefs.json"
expect_usage_error 'wrapprefs.json: /PlayerMoney: 18446744073709551516 does not fit 32 bits' --headless --scene "$empty" --data-dir "$work/data" --prefs "$work/wrapprefs.json"
# The game's own scene, whatever lies in the working folder under its name.
mkdir -p "$work/cwd/assets/scenes"
printf '{ "objects": [ broken' > "$work/cwd/assets/scenes/bakery.json"
binary=$(realpath "$loafline")
(cd "$work/cwd" && "$binary" --headless --frames 1 --data-dir "$work/cwd-data" --dump-state "$work/cwd.json" > /dev/null) ||
  fail "a bakery.json in the working folder replaced the game's scene"
grep -q '"tutorial"' "$work/cwd.json" || fail "the game's bakery did not load"

# Values no play can store: each names its key, and the store keeps nothing of the file.
expect_prefs_refused() {
  local json=$1 expected=$2
  printf '%s' "$json" > "$work/refused.json"
  expect_usage_error "refused.json: $expected" --headless --scene "$empty" --data-dir "$work/refused" --prefs "$work/refused.json"
}
expect_prefs_refused '{"Volume": 1e300}' '/Volume: 1e+300 does not fit a float'
expect_prefs_refused '{"PlayerMoney": -50}' '/PlayerMoney: -50 is never stored here; give 0 or more'
expect_prefs_refused '{"TableLevel": -3}' '/TableLevel: -3 is never stored here'
expect_prefs_refused '{"_currentStep": 99}' '/_currentStep: 99 is never stored here; give 0 to 28'
expect_prefs_refused '{"_currentStep": -1}' '/_currentStep: -1 is never stored here'
expect_prefs_refused '{"PlayerLevel": 2.5}' '/PlayerLevel: expected a whole number, got 2.5'
expect_prefs_refused '{"MoneyPlaceValue3": -1}' '/MoneyPlaceValue3: -1 is never stored here'
"$loafline" --headless --scene "$empty" --frames 1 --data-dir "$work/refused" --dump-state "$work/refused-state.json" > /dev/null 2>&1
grep -q '"prefs": {}' "$work/refused-state.json" || fail "a refused --prefs file stored something: $(grep -A5 prefs "$work/refused-state.json")"
printf '{"PlayerMoney": 0, "_currentStep": 28, "Volume": 0.5, "Name": "baker"}' > "$work/fine.json"
"$loafline" --headless --scene "$empty" --frames 1 --data-dir "$work/fine" --prefs "$work/fine.json" > /dev/null ||
  fail "values play can store were refused"

# One cap on the length of a run, however it is asked for.
expect_usage_error '--frames: 1000000001 is out of range' --headless --frames 1000000001
expect_usage_error 'more than 1000000000 frames' --headless --fps 1000 --seconds 1e7
expect_usage_error 'more than 1000000000 frames' --headless --seconds 1000001 --fps 1000
expect_usage_error '--msaa: 3 is not a choice; give 0, 2 or 4' --headless --msaa 3

# The anti-aliasing: --msaa for the run over the stored choice, which stays;
# a stored value that is no choice is named and left out.
aa() {  # prefs-json [flags...]: the antiAliasing the bakery's settings show, and the stored key
  printf '%s' "$1" > "$work/aa-prefs.json"
  shift
  "$loafline" --headless --frames 2 --data-dir "$work/aa-data" --prefs "$work/aa-prefs.json" \
    --dump-state "$work/aa.json" "$@" > /dev/null 2> "$work/aa-stderr"
  echo "$(grep -o '"antiAliasing": [0-9]*' "$work/aa.json" | cut -d' ' -f2)" \
    "$(grep -o '"antiAliasingSamples": [0-9]*' "$work/aa.json" | cut -d' ' -f2)"
}
[ "$(aa '{"antiAliasingSamples": 2}')" = "2 2" ] || fail "the stored choice is not used"
[ "$(aa '{"antiAliasingSamples": 2}' --msaa 0)" = "0 2" ] || fail "--msaa does not win for the run alone"
[ "$(aa '{"antiAliasingSamples": 3}')" = "4 3" ] || fail "a stored 3 is used"
grep -q 'The stored "antiAliasingSamples" is not 0, 2 or 4 samples' "$work/aa-stderr" ||
  fail "a stored 3 is not named: $(cat "$work/aa-stderr")"

# Slow frame rates run all the game time asked for.
"$loafline" --headless --scene "$empty" --seconds 3600 --fps 1 --data-dir "$work/data" --dump-state "$work/out.json"
grep -q '"time": 3600.0' "$work/out.json" || fail "--fps 1 --seconds 3600: $(grep '"time"' "$work/out.json")"
"$loafline" --headless --scene "$empty" --seconds 10 --fps 2 --data-dir "$work/data" --dump-state "$work/out.json"
grep -q '"time": 10.0' "$work/out.json" || fail "--fps 2 --seconds 10: $(grep '"time"' "$work/out.json")"

# The README's command line is --help, word for word.
"$loafline" --help > "$work/help"
awk '/^## Command line/ { section = 1; next } section && /^```/ { if (block) exit; block = 1; next } block' \
  "$source_dir/README.md" > "$work/readme-help"
diff "$work/help" "$work/readme-help" > "$work/help.diff" ||
  fail "README.md's command line differs from --help: $(cat "$work/help.diff")"
echo "headless command line: ok"
