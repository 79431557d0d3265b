#!/bin/sh
# The windowed game's own loop, driven through the X server as a player would: on the main menu
# Escape asks whether to quit, Escape again says no and the game runs on, and a click on "Yes"
# ends it with exit status 0. Run inside xvfb-run; needs xdotool.
# usage: window_quit.sh SHEEPISH PREF_DIR
set -u
bin="$1"
prefs="$2"
rm -rf "$prefs"
mkdir -p "$prefs"
# Consent given and English chosen, so the main menu is the first thing up.
printf '{"version": 1, "values": {"showPrivacy": 1, "systemLanguage": "English"}}\n' >"$prefs/prefs.json"

fail() {
  echo "window_quit: $*" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

SHEEPISH_PREF_DIR="$prefs" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --scene Main &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sheepish$' | head -1)
[ -n "$win" ] || fail "no window came up"
sleep 2
# There is no window manager: give the window the keyboard ourselves.
xdotool windowfocus "$win"
sleep 0.3
xdotool key Escape
sleep 1
xdotool key Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended on the second Escape, which says no"
xdotool key Escape
sleep 1
# "Yes" sits left of centre, 140 px below the middle of the 1334 x 750 window.
xdotool mousemove --window "$win" 517 515
sleep 0.3
xdotool click 1
for _ in 1 2 3 4 5 6 7 8 9 10; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "still running after Yes"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after Yes"
echo "window_quit: the game ended with status 0"
