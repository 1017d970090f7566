#!/usr/bin/env bash
# kalvera in a real window on its own X server: the main window's expand button shows its
# pressed face while held, one click on an icon highlights its caption, and closing the window
# leads through the exit confirmation to the closing text and exit status 0.
#   toolkit.sh KALVERA WM_CLOSE
set -uo pipefail
kalvera=$1
wm_close=$2

source "$(dirname "$0")/../lib.sh"
start_xvfb
start_kalvera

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
for ((tries = 0; tries < 50; tries++)); do
  click
  wait_for 2 exited && break
done
exited || fail "kalvera did not exit"
expect_clean_exit
grep -q "Check out for new releases of Kalvera" "$work/out.txt" || fail "the closing text is cut"
echo "pressed face, icon highlight and the exit path through closing the window: passed"
