#!/usr/bin/env bash
# The start-up update check against a hostile local server (tests/hostile/server.py): a 1 GB
# reply, an endless chunked one, a trickle and a megabyte of headers. For each the game's peak
# memory stays within 16 MB of a run without the check, the main menu takes a click within
# 11 s of the splash, and the log stays under 64 KB.
#   web.sh SHEEPISH_BINARY
set -uo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SHEEPISH_PREF_DIR=$work/prefs
unset SHEEPISH_PELTO_UPDATE_URL

python3 "$here/server.py" 100 >"$work/port" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
[ -n "$port" ] || { echo "FAIL the server did not start"; exit 1; }

cat >"$work/case.script" <<'SCRIPT'
prefs-clear
network on
boot Startup
key Space
frames 2
wait-real 11
expect field /PeltoManager PeltoManager state Finished
expect active /Main/Canvas/MenuScreens/MainMenu/Root true
click /Main/Canvas/MenuScreens/MainMenu/Root/Settings
expect active /Main/Canvas/SettingScreens/Setting/Root true
SCRIPT

# Runs the script for MODE in the background (none: no check); its peak resident memory (KB)
# lands in $work/MODE.peak, its log in $work/MODE.log and its exit code in $work/MODE.rc.
start() {
  local mode=$1
  (
    export SHEEPISH_PREF_DIR=$work/prefs-$mode
    if [ "$mode" != none ]; then
      export SHEEPISH_PELTO_API_KEY=hostile-test-key-0001 SHEEPISH_PELTO_UPDATE_URL=http://127.0.0.1:$port/$mode
    fi
    /usr/bin/time -f '%M' -o "$work/$mode.peak" "$bin" --headless --script "$work/case.script" >"$work/$mode.log" 2>&1
    echo $? >"$work/$mode.rc"
  ) &
}

# The runs go side by side: each waits its 11 s of wall-clock time.
modes=(gigabyte endless trickle headers)
declare -A outcome=([gigabyte]="too large" [endless]="too large" [trickle]="timeout" [headers]="too large")
start none
for mode in "${modes[@]}"; do start "$mode"; done
wait_for() { for _ in $(seq 400); do [ -s "$work/$1.rc" ] && return; sleep 0.1; done; }
wait_for none
[ "$(cat "$work/none.rc")" -eq 0 ] || { echo "FAIL the run without the check"; tail -5 "$work/none.log"; exit 1; }
base=$(tail -1 "$work/none.peak")
echo "without the check: peak ${base} KB"

failed=0
for mode in "${modes[@]}"; do
  wait_for "$mode"
  rc=$(cat "$work/$mode.rc" 2>/dev/null || echo none)
  peak=$(tail -1 "$work/$mode.peak" 2>/dev/null || echo 0)
  log_bytes=$(wc -c <"$work/$mode.log")
  why=
  [ "$rc" = 0 ] || why="exit $rc"
  [ -z "$why" ] && grep -q "web failed http://127.0.0.1:$port/$mode: ${outcome[$mode]}" "$work/$mode.log" || why=${why:-"no '${outcome[$mode]}' line"}
  [ -z "$why" ] && [ "$peak" -le $((base + 16384)) ] || why=${why:-"peak ${peak} KB, over ${base} + 16384"}
  [ -z "$why" ] && [ "$log_bytes" -le 65536 ] || why=${why:-"log of $log_bytes bytes"}
  if [ -n "$why" ]; then
    echo "FAIL $mode: $why"
    tail -c 2000 "$work/$mode.log" | cut -c1-300
    failed=$((failed + 1))
  else
    echo "ok   $mode: peak ${peak} KB, log ${log_bytes} bytes"
  fi
done
[ $failed -eq 0 ]
