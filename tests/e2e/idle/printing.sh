#!/usr/bin/env bash
# kalvera in a real window on its own X server, printing the test page in the background to a
# FIFO read slowly (64 bytes every half second, into a pipe of one page): the processor time it
# takes over 10 s stays under 2 % of one core, and it answers the mouse meanwhile ("Stop
# printing" and its question). Prints the figure.
#   printing.sh KALVERA
set -uo pipefail
kalvera=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../../ui/program_copy.sh"
kalvera=$(copy_program "$kalvera" "$work/bin")

# kalvr.cfg: Laserjet, CR+LF, Letter, Background, Portrait, LPT1, Low; no screen saver.
{
  printf '\x04\x00\x02\x00\x01\x00\x02\x00\x01\x00\x01\x00\x01\x00'
  head -c $((12 + 256)) /dev/zero
  printf '\x01\x00'
  head -c 6 /dev/zero
  printf '\x08\x00\x08\x00\x10\x00'
} >"$work/bin/kalvr.cfg"

fifo=$work/printer
mkfifo "$fifo" || fail "no FIFO"
perl -e '
  open(my $f, "<", $ARGV[0]) or die "$!";
  fcntl($f, 1031, 4096);  # F_SETPIPE_SZ: one page
  my $n = 0;
  while ((my $got = sysread($f, my $b, 64)) > 0) { $n += $got; select(undef, undef, undef, 0.5) }
  open(my $out, ">", $ARGV[1]) or die "$!";
  print $out "$n\n";
' "$fifo" "$work/read" &
reader_pid=$!
export KALVERA_LPT1=$fifo

start_xvfb
start_kalvera
wait_for 100 active_title_at about 200 144 || fail "the About window did not open at start-up"
click_at 320 312                  # the About window's OK
xdotool key alt+n                 # Pri_nter: window 29
sleep 0.5
click_at 500 300                  # Pr_inting test
wait_for 50 active_title_at question 200 190 || fail "no question for the test page"
click_at 260 265                  # _Yes
wait_for 300 active_title_at printing 300 160 || fail "window 31 did not open"
sleep 8                           # the pipe is full by now: the spooler waits for the reader

measure_cpu 10
echo "CPU over 10 s while printing to a slow FIFO: $percent % ($cpu_ticks ticks of 1/$hz s)"

active_title_at still 300 160 || fail "window 31 closed: the job did not wait for the reader"
click_at 320 285                  # Stop printing
wait_for 50 active_title_at stop 200 190 || fail "no question for Stop printing"
click_at 260 265                  # _Yes
wait_for 50 active_title_at main 300 129 || fail "window 31 did not close after the stop"
wait "$reader_pid"
read_bytes=$(cat "$work/read" 2>/dev/null)
echo "the reader got $read_bytes bytes"
(( read_bytes > 0 )) || fail "the FIFO got nothing"
wait_for 20 eval '[[ ! -e $work/bin/spool.tmp ]]' || fail "spool.tmp stayed after the stop"
awk -v p="$percent" 'BEGIN { exit !(p < 2) }' || fail "CPU $percent % is not under 2 %"
