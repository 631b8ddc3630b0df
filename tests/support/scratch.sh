# Sourced by the end-to-end scripts: a scratch folder, $work, removed when the
# script exits, and fail, which ends the script with its message.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
