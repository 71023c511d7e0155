#!/usr/bin/env bash
# Every level map opens in the Tiled editor and, saved again by it, still loads and plays
# the same: the maps follow Tiled's own JSON format.
set -u
bin="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)/content"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! command -v tiled >/dev/null; then
  echo "FAIL: tiled is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
cp -r "$src" "$tmp/content"
for map in "$tmp"/content/levels/*.tmj; do
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp" timeout 60 tiled --export-map json "$map" "$map" >/dev/null 2>&1 \
    || { echo "FAIL: tiled could not open and save $(basename "$map")"; exit 1; }
done
"$bin" --check-content --content "$tmp/content" || { echo "FAIL: maps saved by tiled no longer check"; exit 1; }
out=$("$bin" --headless --scene Level1 --seed 1 --input "$src/playtests/Level1.input" --frames 1400 \
  --dump-prefs --prefs "$tmp/prefs.sqlite3" --content "$tmp/content")
{ echo "$out" | grep -qx 'StarLevel1=3' && echo "$out" | grep -qx 'Level2=1'; } \
  || { echo "FAIL: Level1 saved by tiled plays differently: $out"; exit 1; }
echo "tiled round trip passed"
