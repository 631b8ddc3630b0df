#!/usr/bin/env bash
# tools/install-deps.sh while another installer holds apt's lock: it says so
# once, waits, and installs when the lock is free; other apt failures and a
# lock that never frees end it with the error. apt-get, dpkg-query, id and
# sleep are stand-ins on PATH, so nothing is installed.
set -euo pipefail
source_dir=$2
source "$(dirname "$0")/../support/scratch.sh"

mkdir "$work/bin"
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Every package is installed except libglm-dev.
[ "${*: -1}" = libglm-dev ] && exit 1
printf 'install ok installed'
STUB
cat > "$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo 0
STUB
cat > "$work/bin/sleep" <<'STUB'
#!/usr/bin/env bash
true
STUB
# Fails with the lock message while $work/locked-calls counts down, then with
# $work/other-error's text if it exists, else succeeds. Logs every call.
cat > "$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "apt-get \$*" >> "$work/calls"
left=\$(cat "$work/locked-calls" 2>/dev/null || echo 0)
if [ "\$left" -gt 0 ]; then
  echo \$((left - 1)) > "$work/locked-calls"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)" >&2
  exit 100
fi
if [ -f "$work/other-error" ]; then cat "$work/other-error" >&2; exit 100; fi
exit 0
STUB
chmod +x "$work/bin/"*
run() { PATH="$work/bin:$PATH" bash "$source_dir/tools/install-deps.sh" > "$work/out" 2> "$work/err"; }

echo 3 > "$work/locked-calls"
run || fail "did not install after the lock was freed: $(cat "$work/err")"
[ "$(grep -c 'waiting for it to finish (up to 10 minutes)' "$work/out")" -eq 1 ] || fail "said it waits $(cat "$work/out")"
grep -q 'apt-get install -y -qq --no-install-recommends libglm-dev' "$work/calls" || fail "installed: $(cat "$work/calls")"

: > "$work/calls"
echo "E: Unable to locate package libglm-dev" > "$work/other-error"
if run; then fail "an apt failure passed"; fi
grep -q 'Unable to locate package' "$work/err" || fail "the apt error was lost: $(cat "$work/err")"
[ "$(wc -l < "$work/calls")" -eq 1 ] || fail "retried an error that is not the lock: $(cat "$work/calls")"

rm "$work/other-error"
echo 1000 > "$work/locked-calls"
if LOAFLINE_LOCK_WAIT=0 run; then fail "a lock that never frees passed"; fi
grep -q 'held the lock for 0 minutes' "$work/err" || fail "no word of the lock: $(cat "$work/err")"
echo "install-deps lock: ok"
