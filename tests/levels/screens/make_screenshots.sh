#!/bin/sh
# Writes docs/screenshots/: every built level at 4:3, 16:9 and 21:9, and the menus and in-game
# panels at the same three shapes. Small screens of those shapes keep the files small; the camera
# and the layout depend only on the shape. Usage: tests/levels/screens/make_screenshots.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
game=${1:-$root/build}/sheepish
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# Every catalogue entry that has a template: "Chapter:Number:Name".
levels=$(cmake -DCATALOGUE="$root/data/GameLevel/catalogue.json" -P "$root/tests/levels/catalogue.cmake" |
  while read -r chapter id name; do
    if [ -f "$root/data/GameLevel/$name.json" ]; then echo "$chapter:$id:$name"; fi
  done)
for shape in 4x3:800:600 16x9:800:450 21x9:1120:472; do
  name=${shape%%:*}; wh=${shape#*:}; w=${wh%:*}; h=${wh#*:}
  s=$work/$name.script
  {
    echo "prefs-clear"
    echo "pref-set maxPassLevelId2 int 19"
    echo "pref-set maxPassLevelId1 int 4"
    echo "screen $w $h"
    echo "boot"
    echo "wait 0.5"
    echo "screenshot $out/Menu_Main_$name.png"
    echo "click /Main/Canvas/MenuScreens/MainMenu/Root/Start"
    echo "wait 0.8"
    echo "screenshot $out/Menu_Chapters_$name.png"
    echo "click /Main/Canvas/MenuScreens/Chapters/Root/Chapter1"
    echo "wait 0.8"
    echo "screenshot $out/Menu_Levels_$name.png"
    for level in $levels; do
      chapter=${level%%:*}; rest=${level#*:}
      echo "load $chapter ${rest%%:*} ${rest#*:}"
      echo "wait 0.4"
      echo "screenshot $out/${rest#*:}_$name.png"
    done
    echo "click /Main/Canvas/GameScreens/Play/Root/Pause"
    echo "wait 0.6"
    echo "screenshot $out/Panel_Pause_$name.png"
  } > "$s"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SHEEPISH_PREF_DIR=$work/prefs "$game" --headless --script "$s" >/dev/null 2>&1 ||
    { echo "screenshots failed at $name" >&2; exit 1; }
done
echo "wrote $out"
