#!/usr/bin/env bash
# The recorded boss fights, run by the executable exactly as the README shows them: from a
# store file that does not exist yet with five bullets, each beats its boss and ends with
# the boss marked beaten and the boss's payout as the only coins.
set -u
bin="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for fight in 1:101 2:301 3:303; do
  k=${fight%%:*} coins=${fight##*:}
  input="$root/content/playtests/LevelBoss$k.input"
  n=$(head -1 "$input" | sed -n 's/.*run \([0-9]*\) frames.*/\1/p')
  [ -n "$n" ] || { echo "FAIL: $input names no frame count"; exit 1; }
  out=$("$bin" --headless --scene "LevelBoss$k" --seed 1 --prefs "$tmp/new$k.sqlite3" \
    --set-pref "CurrentLevel=-$k" --set-pref Coin=0 --set-pref Bullet=5 --input "$input" \
    --frames "$n" --dump-prefs) || { echo "FAIL: LevelBoss$k did not run"; exit 1; }
  { echo "$out" | grep -qx "Boss$k=1" && echo "$out" | grep -qx "Coin=$coins"; } \
    || { echo "FAIL: LevelBoss$k in $n frames: $out"; exit 1; }
done
echo "boss fights passed"
