#!/usr/bin/env bash
# The desktop window as a player meets it, under a window manager (openbox) on the X server
# xvfb-run started: full screen and the window's size and place outlive a restart, the first
# window fits a small screen, the window cannot be made tiny, losing the focus pauses the level,
# a minimised game uses next to no processor time, and a healthy start writes nothing.
# usage: window_desktop.sh SHEEPISH WORK_DIR CASE   (CASE: quiet-start, fullscreen, geometry,
#        small-screen, focus, minimise)
set -uo pipefail
bin="$1"
work="$2"
case_name="$3"
rm -rf "$work"
mkdir -p "$work/prefs"
prefs="$work/prefs"
# Consent given and English chosen, so the main menu is the first thing up.
printf '{"version": 1, "values": {"showPrivacy": 1, "systemLanguage": "English"}}\n' >"$prefs/prefs.json"
pid=""
wm=""

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "window_desktop/$case_name: $*" >&2
  [ -f "$work/game.log" ] && tail -15 "$work/game.log" >&2
  exit 1
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start"

win=""
start_game() {
  SHEEPISH_PREF_DIR="$prefs" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" ${quiet:---verbose --scene Main} "$@" \
    >>"$work/game.log" 2>&1 &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sheepish$' | head -1)
  [ -n "$win" ] || fail "no window came up"
  sleep 2  # the main menu's first frames
}
stop_game() {
  kill -TERM "$pid"
  wait "$pid"
  local rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the game ended with status $rc on SIGTERM"
}
fullscreen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
geometry() { xdotool getwindowgeometry --shell "$win"; }  # X Y WIDTH HEIGHT
pref() { sed -n "s/.*\"$1\": *\([0-9-]*\).*/\1/p" "$prefs/prefs.json"; }
screen_size() { xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p'; }

# A point of the 1334 x 750 logical screen, in the window's pixels (letterboxed to fit).
click_logical() {
  eval "$(geometry)"
  local x y
  read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v lx="$1" -v ly="$2" 'BEGIN {
    s = w / 1334 < h / 750 ? w / 1334 : h / 750
    printf "%d %d\n", (w - 1334 * s) / 2 + lx * s, (h - 750 * s) / 2 + ly * s }')
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.2
  xdotool click 1
}
# Main menu -> Play -> the first chapter -> level 1, by the buttons a player clicks.
enter_first_level() {
  click_logical 665 562
  sleep 1.5
  click_logical 437 365
  sleep 1.5
  click_logical 307 313
  for _ in $(seq 50); do
    grep -q 'to \[Play\]' "$work/game.log" && break
    sleep 0.2
  done
  grep -q 'to \[Play\]' "$work/game.log" || fail "the first level did not start"
  sleep 1.5
}
# Processor seconds the game's threads have run so far, to the nanosecond (the scheduler's own
# count; /proc/PID/stat counts in 10 ms ticks, too coarse for an idle game).
cpu_seconds() {
  cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.6f\n", ns / 1e9 }'
}

quiet=""
case "$case_name" in
  quiet-start)
    # A player's first start, as the menu entry runs it: splash, consent, main menu. The
    # terminal stays empty: no debug lines, and no error line on a healthy start.
    rm -f "$prefs/prefs.json"
    quiet=" "
    start_game
    sleep 4
    stop_game
    [ -s "$work/game.log" ] && fail "a healthy start wrote to the terminal"
    ;;
  fullscreen)
    start_game
    fullscreen && fail "the first window opened full screen"
    xdotool windowactivate --sync "$win"
    xdotool key F11
    sleep 1
    fullscreen || fail "F11 did not make the window full screen"
    stop_game
    [ "$(pref windowFullscreen)" = 1 ] || fail "full screen was not kept in the preferences"
    start_game
    fullscreen || fail "the window did not come back full screen"
    eval "$(geometry)"
    [ "${WIDTH}x${HEIGHT}" = "$(screen_size)" ] || fail "full screen is ${WIDTH}x${HEIGHT}, not the screen's $(screen_size)"
    xdotool windowactivate --sync "$win"
    xdotool key F11
    sleep 1
    fullscreen && fail "F11 did not leave full screen"
    stop_game
    start_game
    fullscreen && fail "the window came back full screen after leaving it"
    stop_game
    ;;
  geometry)
    start_game
    xdotool windowsize --sync "$win" 900 520
    xdotool windowmove --sync "$win" 150 120
    sleep 1
    eval "$(geometry)"
    want_x=$X want_y=$Y
    [ "${WIDTH}x${HEIGHT}" = 900x520 ] || fail "the window manager made it ${WIDTH}x${HEIGHT}"
    stop_game
    start_game
    eval "$(geometry)"
    [ "${WIDTH}x${HEIGHT}" = 900x520 ] || fail "the window came back at ${WIDTH}x${HEIGHT}, not 900x520"
    dx=$((X - want_x)) dy=$((Y - want_y))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "the window came back at $X,$Y, not $want_x,$want_y"
    # Smaller than the minimum is refused.
    xdotool windowsize --sync "$win" 200 100 2>/dev/null
    sleep 0.5
    eval "$(geometry)"
    [ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 360 ] || fail "the window shrank to ${WIDTH}x${HEIGHT}"
    stop_game
    ;;
  small-screen)
    # xvfb-run gives this case a 1024 x 600 screen, smaller than the game's 1334 x 750.
    start_game
    sleep 1
    eval "$(geometry)"
    [ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -le 600 ] || fail "the first window is ${WIDTH}x${HEIGHT} on a 1024x600 screen"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 600 ] ||
      fail "the first window at $X,$Y ${WIDTH}x${HEIGHT} hangs off the screen"
    stop_game
    ;;
  focus)
    start_game
    xdotool windowactivate --sync "$win"
    enter_first_level
    grep -q 'to \[Menu_Pause\]' "$work/game.log" && fail "paused before the focus went"
    # Another program's window takes the focus, as when a player switches away.
    xmessage -name other -geometry 300x100+10+10 "another program" &
    other=$!
    other_win=$(timeout 10 xdotool search --sync --onlyvisible --classname '^other$' | head -1)
    [ -n "$other_win" ] && xdotool windowactivate --sync "$other_win"
    sleep 1
    kill "$other" 2>/dev/null
    grep -q 'to \[Menu_Pause\]' "$work/game.log" || fail "the level did not pause when the focus went"
    stop_game
    ;;
  minimise)
    start_game
    xdotool windowactivate --sync "$win"
    enter_first_level
    # The level's own cost with the sheep walking (against the wall on the left, so it stays in
    # play): a still level is hardly drawn at all, too small a figure to hold the minimised one to.
    xdotool keydown Left
    a=$(cpu_seconds)
    sleep 5
    b=$(cpu_seconds)
    xdotool keyup Left
    xdotool windowminimize --sync "$win"
    sleep 1.5
    grep -q 'to \[Menu_Pause\]' "$work/game.log" || fail "minimising did not pause the level"
    c=$(cpu_seconds)
    sleep 5
    d=$(cpu_seconds)
    awk -v play="$(awk -v x="$a" -v y="$b" 'BEGIN { print y - x }')" \
      -v hidden="$(awk -v x="$c" -v y="$d" 'BEGIN { print y - x }')" 'BEGIN {
      printf "processor seconds in 5 s: playing %.4f, minimised %.4f (%.1f%%)\n", play, hidden, 100 * hidden / play
      exit !(play > 0 && hidden <= 0.05 * play) }' || fail "minimised, the game used more than 5% of its playing time"
    stop_game
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "window_desktop/$case_name: as a player expects"
