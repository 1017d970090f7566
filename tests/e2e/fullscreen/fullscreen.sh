#!/usr/bin/env bash
# Full screen and the keyboard in the real window, on a 1600x1200 X server with or without a
# window manager: Alt+Enter shows the whole picture letterboxed at scale 2 (1280x960 at 160,120)
# and brings the window back at its old size; Alt+F4 closes the About window, not the program,
# though openbox binds Alt+F4 to closing windows (the keyboard grab); --fullscreen starts so;
# --scale 16 is cut to 2.
#   fullscreen.sh KALVERA [--wm]
set -uo pipefail
kalvera=$(realpath "$1")
with_wm=${2:-}

source "$(dirname "$0")/../lib.sh"
start_xvfb 1600x1200
[[ $with_wm == --wm ]] && start_window_manager

readonly ox=160 oy=120 s=2  # where the letterboxed picture lies on the screen, and its scale
root_shot() { import -window root "$work/$1.png"; }
# The screen pixel (x, y) of the picture, both corners of its 2x2 block, is the colour.
scaled_is() {
  local x=$((ox + s * $2)) y=$((oy + s * $3))
  [[ $(pixel "$1" $x $y) == "$4" && $(pixel "$1" $((x + s - 1)) $((y + s - 1))) == "$4" ]]
}
# The main window's left edge on the desktop: light blue, the white bevel, the grey frame.
frame_scaled() {
  root_shot "$1" && scaled_is "$1" 87 200 5555FF && scaled_is "$1" 88 200 FFFFFF &&
    scaled_is "$1" 89 200 AAAAAA && scaled_is "$1" 0 479 5555FF
}
letterboxed() {
  [[ $(pixel "$1" $((ox - 1)) 600) == 000000 && $(pixel "$1" $((ox + 1280)) 600) == 000000 &&
    $(pixel "$1" 800 $((oy - 1))) == 000000 && $(pixel "$1" 800 $((oy + 960))) == 000000 ]]
}
windowed() { window_geometry && [[ $WIDTH == 640 && $HEIGHT == 480 ]]; }
full() { window_geometry && [[ $WIDTH == 1600 && $HEIGHT == 1200 ]]; }
# The window's own pixel, where the window is now (it moves as it leaves full screen).
is() { window_geometry && shot "$1" && [[ $(pixel "$1" "$2" "$3") == "$4" ]]; }
focus() { xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"; }

start_kalvera
wait_for 100 is about 300 140 00AAAA || fail "the About window did not appear"
focus
xdotool key alt+Return
wait_for 100 full || fail "Alt+Enter: the window is ${WIDTH}x${HEIGHT}, not the screen's 1600x1200"
wait_for 100 frame_scaled fullscreen || fail "Alt+Enter: the main window's frame is not at scale 2"
letterboxed fullscreen || fail "Alt+Enter: the picture is not letterboxed in black"

xdotool key alt+Return
wait_for 100 windowed || fail "the second Alt+Enter left the window ${WIDTH}x${HEIGHT}, not 640x480"
wait_for 100 is back 88 200 FFFFFF || fail "the window shows no picture at scale 1 again"

# The About window is the active one: Alt+F4 is the program's, which closes it.
focus
xdotool key alt+F4
# Its OK button gone, the main window active again (title face cyan); had the desktop taken the
# key, it would have asked the program to close and the exit confirmation would be active.
about_closed() { is closed 320 312 AAAAAA && is closed 300 128 00AAAA; }
wait_for 100 about_closed || fail "Alt+F4 did not close the About window (did the desktop take it?)"
exited && fail "Alt+F4 ended the program"

kill "$kalvera_pid"
wait "$kalvera_pid" 2>/dev/null
kalvera_pid=
start_kalvera --fullscreen
wait_for 100 full || fail "--fullscreen: the window is ${WIDTH}x${HEIGHT}, not 1600x1200"
wait_for 100 frame_scaled started_full || fail "--fullscreen: the main window's frame is not at scale 2"
letterboxed started_full || fail "--fullscreen: the picture is not letterboxed in black"
focus
xdotool key alt+Return
wait_for 100 windowed || fail "Alt+Enter after --fullscreen left the window ${WIDTH}x${HEIGHT}"

# A scale the display does not fit is cut to the largest that does, and the terminal is told.
kill "$kalvera_pid"
wait "$kalvera_pid" 2>/dev/null
kalvera_pid=
start_kalvera --scale 16
scaled_window() { window_geometry && [[ $WIDTH == 1280 && $HEIGHT == 960 ]]; }
wait_for 100 scaled_window || fail "--scale 16 made a window ${WIDTH}x${HEIGHT}, not 1280x960"
grep -q "a window at --scale 16 does not fit the display; using 2" "$work/err.txt" ||
  fail "--scale 16: the terminal was not told of the scale used"
echo "full screen letterboxed at scale 2, back to 640x480, Alt+F4 kept by the program, --scale cut: passed${with_wm:+ (with openbox)}"
