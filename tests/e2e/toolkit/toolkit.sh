#!/usr/bin/env bash
# kalvera in a real window on its own X server: the main window's expand button shows its
# pressed face while held, one click on an icon highlights its caption, and closing the window
# leads through the exit confirmation to the closing text and exit status 0.
#   toolkit.sh KALVERA WM_CLOSE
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

shot() { import -window root -crop "640x480+$X+$Y" +repage "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[hex:u.p{$2,$3}]" info:; }
at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); }
# A click as a hand makes it: the program polls the buttons, so the press must last a moment.
click() { xdotool mousedown 1 && sleep 0.15 && xdotool mouseup 1; }
is() { shot "$1" && [[ $(pixel "$1" "$2" "$3") == "$4" ]]; }

# The About window opens over the main window at start; its OK button closes it.
wait_for 100 is about 320 145 00AAAA || fail "the About window did not appear"
xdotool windowfocus --sync "$window"
at 320 312
click
# The main window active: its title face cyan.
wait_for 100 is main 300 128 00AAAA || fail "the main window is not active after the About OK"

# The expand button (480..499, 119..138): raised, its top-left ring white; held, dark grey.
wait_for 20 is raised 481 120 FFFFFF || fail "the expand button is not raised"
at 489 128
xdotool mousedown 1
wait_for 50 is pressed 481 120 555555 || fail "the expand button shows no pressed face while held"
xdotool mouseup 1
wait_for 50 is released 481 120 FFFFFF || fail "the expand button did not come back up"

# One click on the "Edit Y=" icon highlights its caption (a cyan bar under the icon); a click
# as quick as xdotool's, press and release between two polls, counts too.
at 200 165
xdotool click 1
wait_for 50 is selected 175 183 00AAAA || fail "the icon's caption is not highlighted"

# Closing the window asks for confirmation (window 10); Yes, then a click ends the program.
"$wm_close" "$window" || fail "could not send the close request"
wait_for 100 is confirm 300 204 00AAAA || fail "no exit confirmation after the close request"
at 20 460
xdotool key alt+y
exited() { ! kill -0 "$kalvera_pid" 2>/dev/null; }
for ((tries = 0; tries < 50; tries++)); do
  click
  wait_for 2 exited && break
done
exited || fail "kalvera did not exit"
wait "$kalvera_pid"
status=$?
kalvera_pid=
[[ $status == 0 ]] || fail "exit status $status"
grep -q "Thanks For Using KALVERA" "$work/out.txt" || fail "no closing text on the terminal"
grep -q "Check out for new releases of Kalvera" "$work/out.txt" || fail "the closing text is cut"
echo "pressed face, icon highlight and the exit path through closing the window: passed"
