#!/bin/sh
# A new level is its template, its texts and its catalogue entry under data/, and its solution:
# nothing else. On copies of data/ and of the solutions, a stand-in 26th level (the run chapter's
# first level under a new name, last in that chapter) is added in exactly those places; the data
# check then passes --strict, and the whole game written from the copy's catalogue plays through
# it, from a new install to every level shown cleared.
# usage: new_level.sh SHEEPISH DATA SOLUTIONS CATALOGUE_CMAKE WORKDIR
set -eu
bin=$1 data=$2 solutions=$3 catalogue_cmake=$4 work=$5
name=LR_StandIn
rm -rf "$work"
mkdir -p "$work"
cp -R "$data" "$work/data"
cp -R "$solutions" "$work/solutions"
d=$work/data

fail() {
  echo "new_level: $*" >&2
  cat "$work/out.txt" >&2 2>/dev/null || true
  exit 1
}

sed "s/LR_Run2Wolf/$name/g" "$d/GameLevel/LR_Run2Wolf.json" >"$d/GameLevel/$name.json"
cp "$work/solutions/LR_Run2Wolf.script" "$work/solutions/$name.script"
for lang in "$d"/Chinese.txt "$d"/ChineseT.txt "$d"/English.txt; do
  sed -n "s/^LR_Run2Wolf_\([DT]\) /${name}_\1 /p" "$lang" >>"$lang"
done
sed -i "s/\"LR_SleepWolf\"\]/\"LR_SleepWolf\", \"$name\"]/" "$d/GameLevel/catalogue.json"
levels=$(cmake -DCATALOGUE="$d/GameLevel/catalogue.json" -P "$catalogue_cmake" | wc -l)
[ "$levels" -eq 26 ] || fail "the copy's catalogue lists $levels levels, not 26"

"$bin" --check-data --strict --data "$d" >"$work/out.txt" 2>&1 || fail "the data check failed"

cmake -DCATALOGUE="$d/GameLevel/catalogue.json" -DSOLUTIONS="$work/solutions" -DOUT="$work/campaign.script" \
  -P "$catalogue_cmake" || fail "the play-through was not written"
grep -q "include $work/solutions/$name.script" "$work/campaign.script" || fail "the play-through skips $name"
"$bin" --headless --script "$work/campaign.script" --data "$d" >"$work/out.txt" 2>&1 || fail "the play-through failed"
