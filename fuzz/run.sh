#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, seeded from the game's content.
# Usage: fuzz/run.sh BUILD_DIR SECONDS
# A crash leaves its input in BUILD_DIR/fuzz-findings/<target>/; copy it to
# tests/fuzz/<target>/ so the regression test replays it on every `make test`.
set -u
build="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
failed=0

seeds_of() {  # the content files that seed a content harness
  case "$1" in
    scene) echo "$root/content/scenes" ;;
    prefab) echo "$root/content/prefabs" ;;
    settings) echo "$root/content/settings.json" ;;
    controller) echo "$root/content/animations" ;;
    effect) echo "$root/content/effects" ;;
    tiled_map) echo "$root/content/levels" ;;
    tileset) echo "$root/content/tilesets" ;;
    input_script) echo "$root/content/playtests" ;;
    *) [ -d "$root/fuzz/seeds/$1" ] && echo "$root/fuzz/seeds/$1" ;;
  esac
}

for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  name="${name#fuzz_}"
  corpus="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  for seed in $(seeds_of "$name"); do
    if [ -d "$seed" ]; then cp -n "$seed"/* "$corpus"/ 2>/dev/null; else cp -n "$seed" "$corpus"/; fi
  done
  [ -d "$root/tests/fuzz/$name" ] && cp -n "$root/tests/fuzz/$name"/* "$corpus"/ 2>/dev/null
  echo "fuzz: $name for ${seconds}s"
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1" UBSAN_OPTIONS=print_stacktrace=1 \
      "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=0 -artifact_prefix="$findings/" "$corpus" >"$build/fuzz-$name.log" 2>&1; then
    echo "FAIL: fuzz_$name found a crash (see $build/fuzz-$name.log and $findings/)"
    tail -30 "$build/fuzz-$name.log"
    failed=1
  fi
done
exit $failed
