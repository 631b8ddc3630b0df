#!/usr/bin/env bash
# Every scene generator in tools/ (the scripts built on scenekit) writes
# exactly the checked-in files: run in a copy of the tree (tools, templates,
# audio, the component list), their output must equal assets/scenes (and the
# walk scripts some of them write).
set -euo pipefail
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

mkdir -p "$work/docs" "$work/tests/e2e"
cp -r "$source_dir/tools" "$source_dir/assets" "$work/"
cp "$source_dir/docs/components.json" "$work/docs/"
for generator in $(grep -l scenekit "$source_dir"/tools/make-*.py); do
  python3 "$work/tools/$(basename "$generator")" > /dev/null || fail "$(basename "$generator") failed"
done
diff -ru "$source_dir/assets/scenes" "$work/assets/scenes" > "$work/diff" ||
  fail "a generator's output differs from assets/scenes: run it and commit ($(head -c 3000 "$work/diff"))"
for script in "$work"/tests/e2e/*.json; do
  diff -u "$source_dir/tests/e2e/$(basename "$script")" "$script" > "$work/diff" ||
    fail "tests/e2e/$(basename "$script") differs from its generator's ($(head -c 2000 "$work/diff"))"
done
echo "scene generators: ok"
