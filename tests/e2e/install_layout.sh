#!/usr/bin/env bash
# The installed game: `cmake --install` lays out the binary, the assets, the
# desktop entry, the icons and the metainfo under a prefix; the binary plays
# from there, started from any folder, and prints its version. The desktop
# entry and the metainfo pass Debian's validators where they are installed.
set -euo pipefail
loafline=$1
build_dir=$(dirname "$loafline")
source "$(dirname "$0")/../support/scratch.sh"

prefix="$work/prefix with space"
cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" || fail "install: $(cat "$work/install.log")"
id=$(sed -n 's/^LOAFLINE_APP_ID:STRING=//p' "$build_dir/CMakeCache.txt")
for file in bin/loafline share/loafline/scenes/bakery.json share/loafline/templates/dough.json \
  share/loafline/audio/coin.json "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/64x64/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
  share/doc/loafline/copyright share/doc/loafline/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/loafline" ] || fail "bin/loafline is not executable"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 64 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(od --endian=big -An -tu4 -j16 -N8 "$icon" | tr -s ' ')" = " $size $size" ] || fail "$icon is not $size x $size"
done

version=$("$prefix/bin/loafline" --version)
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ "$version" =~ ^loafline\ ${project_version//./\\.}(\ \(.+\))?$ ]] || fail "--version printed \"$version\""

# Moved away from the build: the compiled-in folder must not be what it finds.
# The source tree's assets stay where they are, so the test shows the
# installed copy is read by breaking it.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$prefix/bin/loafline" --headless --seconds 2 --data-dir "$work/data" \
  --dump-state "$work/state.json" > "$work/run.log") || fail "the installed game did not run: $(cat "$work/run.log")"
grep -q '"tutorial"' "$work/state.json" || fail "no bakery in the installed run's dump"
printf '{"objects": [' > "$prefix/share/loafline/scenes/bakery.json"
set +e
(cd "$work/elsewhere" && "$prefix/bin/loafline" --headless --frames 1 --data-dir "$work/data" > "$work/broken.log" 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "a broken installed scene exited $status, expected 2"
grep -qF "$prefix/share/loafline/scenes/bakery.json" "$work/broken.log" || fail "the error does not name the installed scene: $(cat "$work/broken.log")"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is missing (package desktop-file-utils): the desktop entry is not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli is missing (package appstream): the metainfo is not validated"
fi
