#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the whole prefix elsewhere (a relocated
# install), and plays from a folder that is neither: the installed game must find its own data
# and modules, pass the strict data check, play the splash clip and win the first level. With its data folder gone it
# must fail and say so, never fall back to the source tree's data.
# usage: installed_game.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
src="$2"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sheepish-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "installed_game: $*" >&2
  [ -f "$scratch/out" ] && tail -20 "$scratch/out" >&2
  exit 1
}

cmake --install "$build" --prefix "$scratch/first" >"$scratch/out" 2>&1 || fail "install failed"
mv "$scratch/first" "$scratch/moved"
prefix="$scratch/moved"
game="$prefix/games/sheepish"
for f in games/sheepish share/games/sheepish/settings.json lib/sheepish/libsheepish_video.so \
  lib/sheepish/libsheepish_web.so share/applications/sheepish.desktop \
  share/metainfo/example.sheepish.Sheepish.metainfo.xml share/icons/hicolor/scalable/apps/sheepish.svg \
  share/icons/hicolor/16x16/apps/sheepish.png share/icons/hicolor/512x512/apps/sheepish.png \
  share/man/man6/sheepish.6.gz share/doc/sheepish/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
export SHEEPISH_PREF_DIR="$scratch/prefs" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$game" --verbose --check-data --strict >"$scratch/out" 2>&1 || fail "--check-data --strict failed"
grep -qxF "resources: data folder $prefix/share/games/sheepish" "$scratch/out" ||
  fail "the installed game did not read its own data folder"
# The level's script from the source tree (a script is input, not the game's data).
"$game" --headless --script "$src/tests/levels/LA_1.script" >"$scratch/out" 2>&1 || fail "LA_1 not won"

# The splash is a clip: its decoder is the module in lib/sheepish, found from the executable.
"$game" --verbose --headless --script "$src/tests/harness/startup_splash.script" >"$scratch/out" 2>&1 ||
  fail "the splash did not play"
if grep -q "cannot load the video module" "$scratch/out"; then fail "the installed video module was not found"; fi

rm -rf "$prefix/share/games/sheepish"
if "$game" --check-data >"$scratch/out" 2>&1; then fail "ran without its data folder"; fi
grep -q "no data folder found" "$scratch/out" || fail "no word of the missing data folder"
if grep -qF "$src/data" "$scratch/out"; then fail "fell back to the source tree's data"; fi
echo "installed_game: the relocated install found its data and modules, passed the check and won LA_1"
