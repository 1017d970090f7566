# Shared by the end-to-end tests: an X server of their own, kalvera in a real window on it, and
# screenshots read as colours. Source it after setting `kalvera`.
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "missing ${tool%%:*}: install the Debian package ${tool##*:} (scripts/setup does)" >&2
    exit 1
  fi
done

# Under the sanitizers, the SDL binary's reports from system libraries are suppressed, with why.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d)
xvfb_pid=
wm_pid=
kalvera_pid=
cleanup() {
  [[ -n $kalvera_pid ]] && kill "$kalvera_pid" 2>/dev/null
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  # Helpers a test started (a FIFO's reader that nobody opened) would keep the wait below.
  local others
  others=$(jobs -p)
  [[ -n $others ]] && kill $others 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/err.txt ]] && sed 's/^/kalvera: /' "$work/err.txt" >&2
  # A server that went away (killed from outside) explains every failure after it.
  [[ -n $xvfb_pid ]] && ! kill -0 "$xvfb_pid" 2>/dev/null &&
    echo "(the X server ${DISPLAY:-} is gone: $(tail -2 "$work/xvfb.log" 2>/dev/null))" >&2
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

# The server picks a display number nobody uses and writes it to fd 3. $1: the screen's size
# (1024x768 unless given). -noreset: a server resets when its last client leaves (the check
# below is one), and a client that connects meanwhile finds no display.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display_known() { [[ -s $work/display ]]; }
  wait_for 100 display_known || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -1 "$work/display")
  wait_for 50 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
}

# A real window manager (Debian's openbox, with its own key bindings such as Alt+F4) on the
# server, ready once it has announced itself on the root window.
start_window_manager() {
  command -v openbox >/dev/null || fail "missing openbox: install the Debian package openbox (scripts/setup does)"
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  wait_for 100 wm_ready || fail "openbox did not start: $(cat "$work/wm.log")"
}

# Starts kalvera at scale 1 (with any further options) and waits for its window; sets window, X,
# Y, WIDTH, HEIGHT.
start_kalvera() {
  cd "$work" || fail "no work directory"
  source "$(dirname "${BASH_SOURCE[0]}")/../ui/program_copy.sh"
  [[ $kalvera == "$work"/* ]] || kalvera=$(copy_program "$kalvera" "$work/bin")
  "$kalvera" --scale 1 "$@" >"$work/out.txt" 2>"$work/err.txt" &
  kalvera_pid=$!
  find_window() {
    exited && fail "kalvera ended before its window appeared"
    window=$(xdotool search --name '^Kalvera$' 2>/dev/null | head -1) && [[ -n $window ]]
  }
  wait_for 300 find_window || fail "no window named Kalvera appeared"
  window_geometry
}

# The window's place on the screen and its size into X, Y, WIDTH, HEIGHT (xwininfo's absolute
# place: xdotool's is off by the frame under a window manager).
window_geometry() {
  local info
  info=$(xwininfo -id "$window") || return 1
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

shot() { import -window root -crop "640x480+$X+$Y" +repage "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[hex:u.p{$2,$3}]" info:; }
# A point of a title bar in the active window's colour, in a new shot named $1.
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
exited() { ! kill -0 "$kalvera_pid" 2>/dev/null; }

# After the program ended by itself: its status must be 0 and the closing text on the terminal.
expect_clean_exit() {
  wait "$kalvera_pid"
  local status=$?
  kalvera_pid=
  [[ $status == 0 ]] || fail "exit status $status"
  grep -q "Thanks For Using KALVERA" "$work/out.txt" || fail "no closing text on the terminal"
}

# The processor time kalvera takes over the next $1 seconds, in % of one core; sets percent and
# cpu_ticks (of 1/hz s).
measure_cpu() {
  local seconds=$1 before after
  hz=$(getconf CLK_TCK)
  before=$(awk '{ print $14 + $15 }' "/proc/$kalvera_pid/stat")
  sleep "$seconds"
  after=$(awk '{ print $14 + $15 }' "/proc/$kalvera_pid/stat")
  cpu_ticks=$((after - before))
  percent=$(awk -v t=$cpu_ticks -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
}
