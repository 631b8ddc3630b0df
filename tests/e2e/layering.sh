#!/usr/bin/env bash
# The includes point down the layers: platform <- lumora <- game <- app. Every
# library's include root is the repository root, so only this check keeps a
# lower layer from reaching up, and the game from reaching the backends'
# libraries (SDL, OpenGL, ImGui, OpenAL, SQLite, Recast).
set -euo pipefail
source_dir=$2
cd "$source_dir"
status=0

# forbid FOLDER PATTERN WHY: no file below FOLDER includes a path matching PATTERN.
forbid() {
  local found
  found=$(grep -rnE --include='*.h' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" || true)
  if [ -n "$found" ]; then
    echo "FAIL: $3:" >&2
    echo "$found" >&2
    status=1
  fi
}
forbid platform 'lumora/|game/|app/' "platform/ includes a layer above it"
forbid lumora 'game/|app/' "lumora/ includes a layer above it"
forbid game 'app/' "game/ includes app/"
forbid game 'SDL|GL/|GLES|imgui|AL/|sqlite3' "game/ includes a backend library (SDL, OpenGL, ImGui, OpenAL, SQLite)"
# Only platform/navigation speaks to Recast and Detour.
forbid lumora 'Recast|Detour' "lumora/ includes Recast or Detour"
forbid game 'Recast|Detour' "game/ includes Recast or Detour"

[ "$status" -eq 0 ] && echo "layering: ok"
exit "$status"
