#!/bin/sh
# Renders every SVG under data/UI/Art through SDL_image (the game's own SVG loader) and
# montages them into docs/art-contact-sheet.png for a visual check.
# Needs: g++, pkg-config, libsdl2-image-dev, imagemagick.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 "$root/tools/assets/svg_render.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image) -o "$tmp/svg_render"
mkdir -p "$tmp/world" "$tmp/ui"
# World art is small (37.5 px per unit): draw it at 3x; screen art at 0.5x.
"$tmp/svg_render" 3 "$tmp/world" $(find "$root/data/UI/Art/Characters" "$root/data/UI/Art/Tiles" \
  "$root/data/UI/Art/Props" -name '*.svg' | sort)
"$tmp/svg_render" 0.5 "$tmp/ui" $(find "$root/data/UI/Art/UI" "$root/data/UI/Art/ICON" \
  "$root/data/UI/Art/Backgrounds" -name '*.svg' | sort)
mkdir -p "$root/docs"
montage -background '#d8d4cc' -fill '#3a2e2a' -pointsize 11 -label '%t' -geometry '200x150>+6+6' -tile 9x \
  "$tmp"/world/*.png "$tmp"/ui/*.png -colors 256 "PNG8:$root/docs/art-contact-sheet.png"
echo "wrote docs/art-contact-sheet.png"
