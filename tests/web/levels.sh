#!/usr/bin/env bash
# Every level's committed solution, played by the browser build (build-web/sheepish.wasm under
# node) and by the desktop build: both must win, and every physics body must end at the same
# place, bit for bit (hexadecimal floats). Both builds step the same fixed 0.02 s physics with
# the same Box2D source and IEEE single floats, so nothing looser than equality is needed.
#   tests/web/levels.sh [DESKTOP_BUILD_DIR] [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop="${1:-build}/sheepish"
web="${2:-build-web}"
[ -x "$desktop" ] || { echo "levels: no desktop game at $desktop" >&2; exit 2; }
[ -f "$web/sheepish.wasm" ] || { echo "levels: no browser build in $web (scripts/web)" >&2; exit 2; }
work="$(mktemp -d "$web/levels.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
count=0
for solution in tests/levels/solutions/*.script; do
  name="$(basename "$solution" .script)"
  level="tests/levels/$name.script"
  [ -f "$level" ] || continue
  count=$((count + 1))
  # The wrapper lives beside the build, so its include is relative for both builds alike.
  printf 'include ../../%s\nprint bodies\n' "$level" >"$work/$name.script"
  if ! SHEEPISH_PREF_DIR="$work/prefs-d" "$desktop" --headless --script "$work/$name.script" >"$work/$name.desktop" 2>"$work/$name.desktop.log"; then
    echo "levels: $name fails on the desktop"; failed=1; continue
  fi
  if ! node --no-experimental-fetch tests/web/harness.cjs "$web" --headless --script "$work/$name.script" \
      >"$work/$name.web" 2>"$work/$name.web.log"; then
    echo "levels: $name fails in the browser build:"; grep -v '^\[' "$work/$name.web" "$work/$name.web.log" | tail -5; failed=1; continue
  fi
  if ! diff <(grep '^body ' "$work/$name.desktop") <(grep '^body ' "$work/$name.web") >"$work/$name.diff"; then
    echo "levels: $name ends elsewhere in the browser build:"; head -6 "$work/$name.diff"; failed=1; continue
  fi
  bodies=$(grep -c '^body ' "$work/$name.web" || true)
  echo "levels: $name won in both builds, $bodies bodies at the same place"
done
[ "$count" -gt 0 ] || { echo "levels: no level scripts found" >&2; exit 2; }
exit $failed
