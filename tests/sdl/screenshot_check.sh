#!/usr/bin/env bash
# Renders the fixture scene in a real window under a virtual X server, then checks known
# pixels of the saved PNG (ScreenshotPixels in the unit tests).
# Usage: screenshot_check.sh WILDHOP WILDHOP_ASSETC WILDHOP_TESTS
set -u
bin="$1"
assetc="$2"
tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! command -v xvfb-run >/dev/null; then
  echo "FAIL: xvfb-run is missing (scripts/install-deps.sh installs xvfb and xauth)"
  exit 1
fi
"$assetc" "$here/fixtures/assets" "$tmp/assets" || { echo "FAIL: the fixture sprites did not compile"; exit 1; }

# No sound card is needed: the dummy driver takes the mixer's output. Under the sanitizers,
# the window system's own libraries (D-Bus, Mesa) keep memory to the end; leaks are checked
# in the runs below, which have no window system.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --content "$here/fixtures/content" --assets "$tmp/assets" --prefs "$tmp/prefs.sqlite3" \
  --scene Screenshot --frames 60 --window 640x360 --screenshot "$tmp/out.png"
rc=$?
if [ $rc -ne 0 ] || [ ! -s "$tmp/out.png" ]; then
  echo "FAIL: the screenshot run exited with $rc and wrote no picture"
  exit 1
fi
WILDHOP_SCREENSHOT="$tmp/out.png" "$tests" --gtest_filter='ScreenshotPixels*' --gtest_brief=1 || exit 1

# The first level with the game's own assets: player, ground, coins and HUD in place.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --prefs "$tmp/level.sqlite3" --scene Level1 --frames 60 --window 640x360 --screenshot "$tmp/level1.png"
[ -s "$tmp/level1.png" ] || { echo "FAIL: no screenshot of Level1"; exit 1; }
WILDHOP_LEVEL1_SCREENSHOT="$tmp/level1.png" "$tests" --gtest_filter='Level1ScreenshotPixels*' --gtest_brief=1 || exit 1

# The home screen and the world map with their own art: buttons, level tiles, locks, stars.
for scene in Home LevelManager; do
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$bin" --prefs "$tmp/$scene.sqlite3" --set-pref Level2=1 --set-pref StarLevel1=3 --set-pref StarLevel2=1 \
    --scene $scene --frames 60 --window 640x360 --screenshot "$tmp/$scene.png"
  [ -s "$tmp/$scene.png" ] || { echo "FAIL: no screenshot of $scene"; exit 1; }
done
WILDHOP_HOME_SCREENSHOT="$tmp/Home.png" "$tests" --gtest_filter='HomeScreenshotPixels*' --gtest_brief=1 || exit 1
WILDHOP_MAP_SCREENSHOT="$tmp/LevelManager.png" "$tests" --gtest_filter='MapScreenshotPixels*' --gtest_brief=1 || exit 1

# With no display at all: the same picture, drawn in memory by the software renderer ...
SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY \
  "$bin" --content "$here/fixtures/content" --assets "$tmp/assets" --prefs "$tmp/prefs.sqlite3" \
  --scene Screenshot --frames 3 --window 640x360 --screenshot "$tmp/memory.png" || { echo "FAIL: no screenshot without a display"; exit 1; }
WILDHOP_SCREENSHOT="$tmp/memory.png" "$tests" --gtest_filter='ScreenshotPixels*' --gtest_brief=1 || exit 1

# ... and a plain run says in one line that it plays headless.
out=$(SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --frames 3 --prefs "$tmp/prefs.sqlite3" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! printf '%s' "$out" | grep -q 'running the demo headless instead'; then
  echo "FAIL: a run without a display should say so in one line and play headless (exit $rc): $out"
  exit 1
fi
# A named scene is what it says it runs.
out=$(SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --scene PlayerSandbox --frames 3 --prefs "$tmp/prefs.sqlite3" 2>&1)
printf '%s' "$out" | grep -q 'running "PlayerSandbox" headless instead' || { echo "FAIL: the headless fallback does not name its scene: $out"; exit 1; }

# A window without its sprites would draw white boxes: a missing asset folder is exit 2.
SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --assets "$tmp/no-such-assets" \
  --frames 1 --screenshot "$tmp/none.png" --prefs "$tmp/prefs.sqlite3" 2>/dev/null
rc=$?
[ $rc -eq 2 ] || { echo "FAIL: a missing --assets folder exited with $rc, not 2"; exit 1; }

# No sound card: one line saying sound is off, none of the sound library's own probing.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=alsa AUDIODEV=wildhop-no-such-card timeout 120 \
  xvfb-run -a -s "-screen 0 1024x768x24" "$bin" --prefs "$tmp/level.sqlite3" --scene Level1 \
  --frames 2 --window 640x360 --screenshot "$tmp/sound.png" 2>"$tmp/sound.err" >/dev/null
if grep -q 'ALSA lib' "$tmp/sound.err" || [ "$(grep -c . "$tmp/sound.err")" -gt 1 ]; then
  echo "FAIL: without a sound card the run should say so in one line:"; cat "$tmp/sound.err"; exit 1
fi
echo "screenshot checks passed"
