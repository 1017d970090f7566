#!/usr/bin/env bash
# kalvera in a real window on its own X server: it starts, shows the light-blue desktop, and a
# close request from the window manager's side leads through the program's exit confirmation to
# exit status 0 and the closing text screen.
#   foundation.sh KALVERA WM_CLOSE
set -uo pipefail
kalvera=$(realpath "$1")
wm_close=$(realpath "$2")
[[ -x $kalvera && -x $wm_close ]] || { echo "usage: foundation.sh KALVERA WM_CLOSE" >&2; exit 2; }

source "$(dirname "$0")/../lib.sh"
start_xvfb
start_kalvera
[[ $WIDTH == 640 && $HEIGHT == 480 ]] || fail "the window is ${WIDTH}x${HEIGHT}, not 640x480"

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
for ((tries = 0; tries < 50; tries++)); do
  xdotool click 1
  wait_for 2 exited && break
done
exited || fail "kalvera did not exit"
expect_clean_exit
echo "kalvera started, showed the desktop and closed with status 0"
