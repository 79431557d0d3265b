#!/bin/sh
# Runs the game on a copy of the data folder broken in one way and checks that it says so.
# usage: check_data_copy.sh SHEEPISH DATA WORKDIR CASE [SCRIPT]
#   missing-picture, missing-text, unreadable-line, long-line, unset-required, picture-escapes: --check-data
#     must fail with exactly one problem, the expected line;
#   strict: a level template removed is listed as not built yet, a problem only with --strict;
#   coming-soon: level 3's template removed, SCRIPT is played on the copy;
#   stand-ins: every level of the catalogue not built yet, and the last level of each
#     chapter, is a copy of the first level (its root still named LA_1, so its solution wins it),
#     and SCRIPT is played on the copy: the ends of the chapters, whatever is built.
set -eu
bin=$1 data=$2 work=$3 case=$4
rm -rf "$work"
mkdir -p "$work"
cp -R "$data" "$work/data"
d=$work/data
out=$work/out.txt

fail() {
  echo "check_data_copy $case: $*" >&2
  cat "$out" >&2 2>/dev/null || true
  exit 1
}

# Runs check-data on the copy (extra arguments passed on); leaves its exit code in rc.
check() {
  rc=0
  "$bin" --check-data --data "$d" "$@" >"$out" 2>&1 || rc=$?
}

# One problem, and it is the line that names it.
one_problem() {
  check
  [ "$rc" -ne 0 ] || fail "check-data passed"
  grep -q ', 1 problem$' "$out" || fail "expected exactly one problem"
  grep -qF -- "$1" "$out" || fail "no line: $1"
}

case $case in
  missing-picture)
    rm "$d/UI/Art/Tiles/Platform_Floating.svg"
    one_problem "GameLevel/LA_Sky.json: /LA_Sky/Ledge: field 'SpriteRenderer.picture': no picture 'UI/Art/Tiles/Platform_Floating' (.svg or .png)"
    ;;
  missing-text)
    sed -i '/^btn_play *=/d' "$d/ChineseT.txt"
    one_problem "ChineseT.txt: no text for key 'btn_play', used by code"
    ;;
  unreadable-line)
    lines=$(wc -l <"$d/English.txt")
    printf '= a text without its key\n' >>"$d/English.txt"
    one_problem "English.txt:$((lines + 1)): an entry without a key"
    ;;
  long-line)
    # A megabyte on one line: a text no screen could show, and a file that lost its line feeds.
    lines=$(wc -l <"$d/English.txt")
    { printf 'blob = '; head -c 1048576 /dev/zero | tr '\0' 'w'; printf '\n'; } >>"$d/English.txt"
    one_problem "English.txt:$((lines + 1)): a line of 1048583 bytes (the limit is 4096)"
    ;;
  unset-required)
    sed -i 's/"levelBtn": "\.", //' "$d/UI/LevelUIItem.json"
    one_problem "UI/LevelUIItem.json: /LevelItem: field 'LevelUIItem.levelBtn': a required reference is not set"
    ;;
  picture-escapes)
    sed -i 's|"picture": "UI/Art/Tiles/Platform_Floating"|"picture": "../data/UI/Art/Tiles/Platform_Floating"|' "$d/GameLevel/LA_Sky.json"
    one_problem "GameLevel/LA_Sky.json: /LA_Sky/Ledge: field 'SpriteRenderer.picture': picture path '../data/UI/Art/Tiles/Platform_Floating' leaves the data folder"
    ;;
  strict)
    rm "$d/GameLevel/LA_Key.json"
    line="GameLevel/LA_Key.json: catalogue entry Adventure 3 (LA_Key): not built yet"
    check
    [ "$rc" -eq 0 ] || fail "without --strict a level not built yet is no problem"
    grep -qF -- "$line" "$out" || fail "no line: $line"
    check --strict
    [ "$rc" -ne 0 ] || fail "--strict passed with a level not built yet"
    grep -qF -- "$line" "$out" || fail "no line: $line"
    ;;
  coming-soon)
    rm "$d/GameLevel/LA_Key.json"
    "$bin" --headless --script "$5" --data "$d" || exit 1
    ;;
  stand-ins)
    cmake -DCATALOGUE="$d/GameLevel/catalogue.json" -P "$(dirname "$0")/../levels/catalogue.cmake" >"$work/levels.txt" ||
      fail "the catalogue does not read"
    while read -r chapter id name; do
      [ -f "$d/GameLevel/$name.json" ] || cp "$d/GameLevel/LA_1.json" "$d/GameLevel/$name.json"
    done <"$work/levels.txt"
    cp "$d/GameLevel/LA_1.json" "$d/GameLevel/LA_MoveText.json"
    cp "$d/GameLevel/LA_1.json" "$d/GameLevel/LR_SleepWolf.json"
    "$bin" --headless --script "$5" --data "$d" || exit 1
    ;;
  *)
    echo "check_data_copy: unknown case $case" >&2
    exit 2
    ;;
esac
