#!/usr/bin/env bash
# Hostile level files, each loaded by the game binary as a player's level would be
# (`load-template`): the game must refuse the level with a clear line naming the file and node
# and exit through the harness's failure path, never by a signal or a sanitizer report.
#   run.sh SHEEPISH_BINARY
set -uo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SHEEPISH_PREF_DIR=$work/prefs

# 20,000 nested children and a value of 60,000 nested arrays, made here rather than committed.
{
  printf '{"version": 1, "root": '
  printf '{"name": "N", "children": [%.0s' $(seq 20000)
  printf '{"name": "End"}'
  printf ']}%.0s' $(seq 20000)
  printf '}\n'
} >"$work/deep_children.json"
{
  printf '{"version": 1, "root": {"name": "Level", "position": '
  printf '[%.0s' $(seq 60000)
  printf '1'
  printf ']%.0s' $(seq 60000)
  printf '}}\n'
} >"$work/deep_value.json"
cp "$here"/*.json "$work"/

passed=0 failed=0
check() {  # FILE EXPECTED-TEXT
  local file=$1 want=$2 out rc
  printf 'boot\nload-template %s\n' "$file" >"$work/case.script"
  out=$("$bin" --headless --script "$work/case.script" 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    echo "FAIL $file: exit code $rc (want 1: the level refused)"
  elif grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|Assertion' <<<"$out"; then
    echo "FAIL $file: sanitizer or assertion report"
  elif ! grep -qF -- "$want" <<<"$out"; then
    echo "FAIL $file: no line with: $want"
  else
    echo "ok   $file: $want"
    passed=$((passed + 1))
    return
  fi
  grep -vE '^ALSA' <<<"$out" | tail -5 | cut -c1-300
  failed=$((failed + 1))
}

check thin_box.json "thin_box.json: /Level/Thin: field 'BoxCollider2D': the shape is too thin for the physics"
check squashed_box.json "squashed_box.json: /Level/Squashed: field 'BoxCollider2D': the shape is too thin"
check far_box.json "far_box.json: /Level/Far: field 'Rigidbody2D': the body sits beyond the physics range"
check huge_number.json "huge_number.json: /Level/Spun: field 'rotation': number 1e+300 is out of range"
check number_overflow.json "number_overflow.json: line 2, column 32: number overflow parsing '1e400'"
check not_json.json "not_json.json: line 2, column 30: syntax error"
check fast_anim.json "fast_anim.json: /Level/Blur: field 'Animator.controller': clips.Spin.fps: number out of range"
check deep_children.json "deep_children.json: line 1, column 3479: nested deeper than 256 levels"
check deep_value.json "deep_value.json: line 1, column 308: nested deeper than 256 levels"
echo "hostile levels: $passed passed, $failed failed"
[ $failed -eq 0 ]
