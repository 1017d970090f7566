#!/usr/bin/env bash
# kalvera in a real window on its own X server: it starts, shows the light-blue desktop, and a
# close request from the window manager's side leads through the program's exit confirmation to
# exit status 0 and the closing text screen.
#   foundation.sh KALVERA WM_CLOSE
set -uo pipefail
kalvera=$(realpath "$1")
wm_close=$(realpath "$2")
[[ -x $kalvera && -x $wm_close ]] || { echo "usage: foundation.sh KALVERA WM_CLOSE" >&2; exit 2; }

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

# The server picks a display number nobody uses and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() { [[ -s $work/display ]]; }
wait_for 100 display_known || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")
wait_for 50 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

cd "$work"
"$kalvera" --scale 1 >"$work/out.txt" 2>"$work/err.txt" &
kalvera_pid=$!

find_window() { window=$(xdotool search --name '^Kalvera$' 2>/dev/null | head -1) && [[ -n $window ]]; }
wait_for 100 find_window || fail "no window named Kalvera appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
[[ $WIDTH == 640 && $HEIGHT == 480 ]] || fail "the window is ${WIDTH}x${HEIGHT}, not 640x480"

shot() { import -window root -crop "640x480+$X+$Y" +repage "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[hex:u.p{$2,$3}]" info:; }
# The colour most pixels of the window have: the desktop's.
dominant() {
  convert "$work/$1.png" -format %c histogram:info:- | sort -rn | head -1 |
    grep -o '#[0-9A-F]\{6\}' | head -1
}

desktop_shown() { shot desktop && [[ $(dominant desktop) == "#5555FF" ]]; }
wait_for 100 desktop_shown || fail "the desktop is $(dominant desktop), not light blue #5555FF"

# The close button asks the program to exit: it asks for confirmation (window 10, its title
# bar in the active colour where the window below was grey).
"$wm_close" "$window" || fail "could not send the close request"
confirmation_shown() { shot confirm && [[ $(pixel confirm 300 204) == 00AAAA ]]; }
wait_for 100 confirmation_shown || fail "no exit confirmation after the close request"

# Yes (Alt+Y), then a click: the program looks at its exit flag after a click.
xdotool windowfocus --sync "$window"
xdotool mousemove --sync $((X + 20)) $((Y + 460))
xdotool key alt+y
exited() { ! kill -0 "$kalvera_pid" 2>/dev/null; }
for ((tries = 0; tries < 50; tries++)); do
  xdotool click 1
  wait_for 2 exited && break
done
exited || fail "kalvera did not exit"
wait "$kalvera_pid"
status=$?
kalvera_pid=
[[ $status == 0 ]] || fail "exit status $status"
grep -q "Thanks For Using KALVERA" "$work/out.txt" || fail "no closing screen on the terminal"
echo "kalvera started, showed the desktop and closed with status 0"
