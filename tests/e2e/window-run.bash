# Shared start of the window scripts: sourced with the game binary and the
# source folder as $1 and $2. Skips the test (exit 0) where no virtual display
# or window build exists; sets loafline, source_dir, pngcheck, a work folder
# removed at exit, and fail().
loafline=$1
source_dir=$2
if ! command -v xvfb-run > /dev/null; then
  echo "SKIP: xvfb-run is missing (install the xvfb package)"
  exit 0
fi
pngcheck=$(dirname "$loafline")/pngcheck
if [ ! -x "$pngcheck" ]; then
  echo "SKIP: $loafline was built without the window (no pngcheck beside it)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
