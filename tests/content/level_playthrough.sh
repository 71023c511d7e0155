#!/usr/bin/env bash
# A level's recorded playthrough as a player's run of the executable: seed 1, a new store,
# CurrentLevel=N and five bullets, the recording's length and 600 frames more. It must take
# all three stars and open the next level.
#   level_playthrough.sh WILDHOP CONTENT_DIR N
set -uo pipefail
bin=$1 content=$2 n=$3
input="$content/playtests/Level$n.input"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
last=$(grep -v '^#' "$input" | awk 'NF { f = $1 } END { print f + 0 }')
frames=$((last + 600))
out=$("$bin" --headless --scene "Level$n" --seed 1 --prefs "$tmp/new.sqlite3" \
    --set-pref "CurrentLevel=$n" --set-pref Bullet=5 --input "$input" --frames "$frames" \
    --dump-prefs) || { echo "FAIL: Level$n did not run"; exit 1; }
echo "$out" | grep -qx "StarLevel$n=3" || { echo "FAIL: Level$n: not three stars: $out"; exit 1; }
echo "$out" | grep -qx "Level$((n + 1))=1" || { echo "FAIL: Level$n: Level$((n + 1)) not opened: $out"; exit 1; }
echo "Level$n: three stars and the next level in $frames frames"
