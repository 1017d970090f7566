#!/usr/bin/env bash
# kalvera in a real window on its own X server: three windows opened from the main menu by
# clicking their icons twice (each closed again by its close button), then the exit by closing
# the window and clicking Yes: exit status 0 and the closing text screen.
#   catalogue.sh KALVERA WM_CLOSE
set -uo pipefail
kalvera=$1
wm_close=$2

for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "missing ${tool%%:*}: install the Debian package ${tool##*:} (scripts/setup does)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
kalvera_pid=
cleanup() {
  [[ -n $kalvera_pid ]] && kill "$kalvera_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/err.txt ]] && sed 's/^/kalvera: /' "$work/err.txt" >&2
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

for n in $(seq 141 190); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
    display=:$n
    break
  fi
done
[[ -n ${display:-} ]] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
wait_for 50 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $display"

cd "$work"
"$kalvera" --scale 1 >"$work/out.txt" 2>"$work/err.txt" &
kalvera_pid=$!

find_window() { window=$(xdotool search --name '^Kalvera$' 2>/dev/null | head -1) && [[ -n $window ]]; }
wait_for 100 find_window || fail "no window named Kalvera appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

shot() { import -window root -crop "640x480+$X+$Y" +repage "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[hex:u.p{$2,$3}]" info:; }
# A point of a title bar in the active window's colour.
active_title_at() { shot "$1" && [[ $(pixel "$1" "$2" "$3") == 00AAAA ]]; }
# A click as a person makes it: the button held a moment, so that the program's poll sees it.
click_at() {
  # No --sync: a move to where the pointer already is would wait for a motion that never comes.
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}

xdotool windowfocus --sync "$window"
wait_for 100 active_title_at about 200 144 || fail "the About window did not open at start-up"
click_at 320 312  # its OK button
wait_for 50 active_title_at main 108 129 || fail "the main window is not active after About"

# icon x, y; a title-bar point of the window it opens; its close button.
open_and_close() {
  local name=$1 ix=$2 iy=$3 tx=$4 ty=$5 cx=$6 cy=$7
  ! active_title_at "$name-before" "$tx" "$ty" || fail "$name: its place is already taken"
  click_at "$ix" "$iy"  # selects the icon
  click_at "$ix" "$iy"  # and runs it
  wait_for 50 active_title_at "$name" "$tx" "$ty" || fail "$name did not open"
  click_at "$cx" "$cy"
  wait_for 50 active_title_at "$name-main" 108 129 || fail "$name did not close"
}
open_and_close graph 351 166 120 114 441 113        # Y=F(x): window 2
open_and_close integration 351 221 120 114 441 113  # Integration: window 7
open_and_close calculator 277 276 75 139 396 138    # Calc: window 27

# The window manager's close asks for the exit; Yes ends the program at once (it is a click).
"$wm_close" "$window" || fail "could not send the close request"
wait_for 100 active_title_at confirm 300 204 || fail "no exit confirmation after the close request"
click_at 230 285
exited() { ! kill -0 "$kalvera_pid" 2>/dev/null; }
wait_for 100 exited || fail "kalvera did not exit after Yes"
wait "$kalvera_pid"
status=$?
kalvera_pid=
[[ $status == 0 ]] || fail "exit status $status"
grep -q "Thanks For Using KALVERA" "$work/out.txt" || fail "no closing screen on the terminal"
echo "three windows opened from their icons; the exit by the close button and Yes"
