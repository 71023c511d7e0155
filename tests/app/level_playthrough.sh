#!/usr/bin/env bash
# A numbered level's recorded playthrough, played the way a player's first visit plays it:
# a new store on the level with five bullets. It must take all three stars and unlock the
# next level (after level 15 of a world, the world's boss level counts as level 16).
#   level_playthrough.sh BIN N
set -u
bin="$1"
n="$2"
src="$(cd "$(dirname "$0")/../.." && pwd)/content"
recording="$src/playtests/Level$n.input"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -f "$recording" ] || { echo "FAIL: Level$n has no recorded playthrough"; exit 1; }
# The recording's length is its last event's frame; the level gets ten seconds more.
length=$(grep -v '^#' "$recording" | awk 'NF { last = $1 } END { print last + 0 }')
out=$("$bin" --headless --scene "Level$n" --seed 1 --prefs "$tmp/new.sqlite3" \
  --set-pref CurrentLevel="$n" --set-pref Bullet=5 --input "$recording" \
  --frames $((length + 600)) --dump-prefs) || { echo "FAIL: Level$n did not run: $out"; exit 1; }
echo "$out" | grep -qx "StarLevel$n=3" || { echo "FAIL: Level$n: not three stars: $out"; exit 1; }
echo "$out" | grep -qx "Level$((n + 1))=1" || { echo "FAIL: Level$n: Level$((n + 1)) not unlocked: $out"; exit 1; }
echo "Level$n: three stars and the next level in $length frames"
