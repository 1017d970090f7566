#!/usr/bin/env bash
# kalvera in a real window on its own X server, started from a pseudo-terminal: "_DosShell" hides
# the window while the shell runs on the terminal, and the window comes back with the main
# window drawn again; the program then exits as usual.
#   shell.sh KALVERA WM_CLOSE PTY_RUN FAKE_SHELL
set -uo pipefail
kalvera=$(realpath "$1")
wm_close=$(realpath "$2")
pty_run=$(realpath "$3")
export COMSPEC=$(realpath "$4")

source "$(dirname "$0")/../lib.sh"
start_xvfb
cd "$work" || fail "no work directory"
source "$(dirname "$0")/../../ui/program_copy.sh"
kalvera=$(copy_program "$kalvera" "$work/bin")
"$pty_run" "$work/tty.txt" "$kalvera" --scale 1 2>"$work/err.txt" &
kalvera_pid=$!
shown() { window=$(xdotool search --onlyvisible --name '^Kalvera$' 2>/dev/null | head -1) && [[ -n $window ]]; }
wait_for 300 shown || fail "no window named Kalvera appeared: $(cat -v "$work/tty.txt")"
eval "$(xdotool getwindowgeometry --shell "$window")"

xdotool windowfocus --sync "$window"
wait_for 100 active_title_at about 200 144 || fail "the About window did not open at start-up"
click_at 320 312  # its OK button
wait_for 50 active_title_at main 108 129 || fail "the main window is not active after About"

xdotool key alt+d  # DosShell
ran() { [[ -s $work/window.1 ]]; }
wait_for 100 ran || fail "the shell did not run: $(cat -v "$work/tty.txt")"
[[ $(cat "$work/window.1") == hidden ]] || fail "the window was shown while the shell ran"
wait_for 300 shown || fail "the window did not come back after the shell"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_for 50 active_title_at back 108 129 || fail "the main window was not drawn again"
grep -qF "shelling to DOS... Don't load any TSR program!" "$work/tty.txt" ||
  fail "no banner on the terminal"

"$wm_close" "$window" || fail "could not send the close request"
wait_for 100 active_title_at confirm 300 204 || fail "no exit confirmation after the close request"
click_at 230 285
wait_for 100 exited || fail "kalvera did not exit after Yes"
wait "$kalvera_pid"
status=$?
kalvera_pid=
[[ $status == 0 ]] || fail "exit status $status; the terminal ended with: $(tail -c 600 "$work/tty.txt" | cat -v)"
grep -q "Thanks For Using" "$work/tty.txt" || fail "no closing text on the terminal"
echo "the window hid while the shell ran on the terminal and came back drawn again"
