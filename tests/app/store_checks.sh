#!/usr/bin/env bash
# The runner and the saved store: paths that cannot hold a store, a store that cannot be
# written, a corrupt one. Each is one line on stderr and nothing but a regular file is moved.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# expect NAME RC LINES PATTERN: the last run's exit code, stderr line count and a stderr match.
expect() {
  [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
  lines=$(printf '%s' "$err" | grep -c '')
  [ "$lines" = "$3" ] || fail "$1: $lines lines on stderr, expected $3: $err"
  printf '%s' "$err" | grep -q -- "$4" || fail "$1: stderr lacks \"$4\": $err"
}

run() {  # run PREFS_PATH [more flags]: headless Demo for a few frames
  local prefs="$1"
  shift
  err=$("$bin" --headless --scene Demo --frames 5 --prefs "$prefs" "$@" 2>&1 >/dev/null)
  rc=$?
}

# Paths that are not a store: exit 2, one line, nothing moved.
run /dev/null
expect "device" 2 1 "is a device; progress will not be saved"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
# A window plays on with an unusable store (here drawn off screen for one picture).
err=$(SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --prefs /dev/null --scene Demo \
  --frames 3 --window 320x240 --screenshot "$tmp/window.png" 2>&1 >/dev/null)
rc=$?
[ "$rc" = 0 ] || fail "windowed run with an unusable store: exit code $rc: $err"
[ -s "$tmp/window.png" ] || fail "windowed run with an unusable store drew nothing"
printf '%s' "$err" | grep -q "progress will not be saved" || fail "windowed run did not say so: $err"
mkdir "$tmp/folder"
run "$tmp/folder"
expect "folder" 2 1 "is a folder"
[ -d "$tmp/folder" ] && [ -z "$(ls -A "$tmp/folder")" ] || fail "the folder was touched"
mkfifo "$tmp/pipe"
run "$tmp/pipe"
expect "pipe" 2 1 "is a pipe"
[ -p "$tmp/pipe" ] || fail "the pipe was replaced"
run "$tmp/missing/prefs.db"
expect "missing folder" 2 1 "does not exist"
[ -e "$tmp/missing" ] && fail "the missing folder was created"

# A corrupt store is set aside and said so on stderr, without --log.
head -c 8192 /dev/urandom >"$tmp/bad.db"
run "$tmp/bad.db"
expect "corrupt store" 0 1 "was unreadable.*moved it to $tmp/bad.db.corrupt-1"
[ -f "$tmp/bad.db.corrupt-1" ] || fail "the corrupt store was not kept"

# A store that can be read but not written: every key loads, the run plays, one line.
mkdir "$tmp/ro"
"$bin" --headless --scene Demo --frames 1 --set-pref Coin=77 --prefs "$tmp/ro/prefs.db" >/dev/null 2>&1
chmod 0444 "$tmp/ro/prefs.db"
chmod 0555 "$tmp/ro"
as_reader=()
if [ "$(id -u)" = 0 ]; then
  chmod o+x "$tmp"
  as_reader=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# The other user reads a copy of the content: the checkout itself may sit in a private folder.
cp -r "$(dirname "$0")/../../content" "$tmp/content"
chmod -R a+rX "$tmp/content"
out=$("${as_reader[@]}" "$bin" --headless --scene Demo --frames 60 --set-pref Bullet=3 --dump-prefs \
  --content "$tmp/content" --prefs "$tmp/ro/prefs.db" 2>"$tmp/ro.err")
rc=$?
err=$(cat "$tmp/ro.err")
expect "read-only store" 0 1 "cannot be written (1 key loaded); progress will not be saved"
echo "$out" | grep -qx 'Coin=77' || fail "read-only store: Coin not loaded: $out"
echo "$out" | grep -qx 'Bullet=3 (not saved)' || fail "read-only store: unsaved value not marked: $out"

# A content folder the player may not read is one line and exit 2, never a crash.
if [ "${#as_reader[@]}" -gt 0 ]; then
  mkdir -m 0700 "$tmp/private"
  cp -r "$tmp/content" "$tmp/private/content"
  err=$("${as_reader[@]}" "$bin" --headless --scene Demo --frames 1 --content "$tmp/private/content" \
    --prefs "$tmp/private-run.db" 2>&1 >/dev/null)
  rc=$?
  [ $rc -eq 2 ] || fail "unreadable content folder: exit code $rc, expected 2: $err"
  echo "$err" | grep -q 'cannot read the content folder' || fail "unreadable content folder: $err"
fi

# Another program holding the store's lock: the run plays on, says at exit what could not be
# saved, and the dump marks those values.
if command -v sqlite3 >/dev/null; then
  "$bin" --headless --scene Demo --frames 1 --set-pref Coin=5 --prefs "$tmp/locked.db" >/dev/null 2>&1
  touch "$tmp/hold"
  ( echo "BEGIN IMMEDIATE;"; while [ -e "$tmp/hold" ]; do sleep 0.1; done; echo "ROLLBACK;" ) \
    | sqlite3 "$tmp/locked.db" >/dev/null 2>&1 &
  holder=$!
  for _ in $(seq 100); do
    sqlite3 "$tmp/locked.db" ".timeout 0" "BEGIN IMMEDIATE;" "ROLLBACK;" >/dev/null 2>&1 || break
    sleep 0.05
  done
  out=$("$bin" --headless --scene Demo --frames 30 --set-pref Bullet=9 --dump-prefs \
    --prefs "$tmp/locked.db" 2>"$tmp/locked.err")
  rc=$?
  err=$(cat "$tmp/locked.err")
  rm -f "$tmp/hold"
  wait "$holder"
  expect "locked store" 0 1 "could not be saved to $tmp/locked.db (database is locked): Bullet"
  echo "$out" | grep -qx 'Bullet=9 (not saved)' || fail "locked store: unsaved value not marked: $out"
  echo "$out" | grep -qx 'Coin=5' || fail "locked store: saved value marked or missing: $out"
fi

exit $((failures > 0))
