#!/usr/bin/env bash
# kalvera in a real window on its own X server: three windows opened from the main menu by
# clicking their icons twice (each closed again by its close button), then the exit by closing
# the window and clicking Yes: exit status 0 and the closing text screen.
#   catalogue.sh KALVERA WM_CLOSE
set -uo pipefail
kalvera=$1
wm_close=$2

source "$(dirname "$0")/../lib.sh"
start_xvfb
start_kalvera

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
wait_for 100 exited || fail "kalvera did not exit after Yes"
expect_clean_exit
echo "three windows opened from their icons; the exit by the close button and Yes"
