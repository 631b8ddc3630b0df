#!/usr/bin/env bash
# The Debian package: CPack builds it with the project's name, version and
# maintainer and the libraries dpkg-shlibdeps finds; lintian finds no errors
# in it; unpacked into a scratch root (dpkg -x) its game (in usr/games, as
# Debian keeps games) plays the tutorial from another folder.
set -euo pipefail
loafline=$1
build_dir=$(dirname "$loafline")
if grep -q '^LOAFLINE_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  echo "SKIP: a package of a sanitizer build is not one to ship"
  exit 0
fi
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing (package dpkg-dev)"; exit 0; }
done
source "$(dirname "$0")/../support/scratch.sh"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
version=$(cached CMAKE_PROJECT_VERSION)
deb=$(ls "$work"/package/loafline_"$version"_*.deb 2> /dev/null) || fail "no loafline_${version}_*.deb: $(ls "$work/package")"

[ "$(dpkg-deb -f "$deb" Package)" = loafline ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$(cached LOAFLINE_MAINTAINER)" ] || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libsdl2 libsqlite3 libopenal fonts-dejavu-core; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends has no $needed: $depends"
done

if command -v lintian > /dev/null; then
  lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
else
  echo "lintian is missing (package lintian): the package is not checked"
fi

dpkg -x "$deb" "$work/root"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$work/root/usr/games/loafline" --headless --autoplay --seconds 60 --data-dir "$work/data" \
  > "$work/play.log" 2>&1) || fail "the packaged game failed: $(cat "$work/play.log")"
reached=$(grep -o 'step [0-9]* of' "$work/play.log" | tail -1 | cut -d' ' -f2)
[ "${reached:-0}" -ge 5 ] || fail "the packaged game reached step ${reached:-none} in 60 s, expected 5 or later: $(cat "$work/play.log")"
