#!/usr/bin/env bash
# kalvera idle in a real window on its own X server: the processor time it takes over 10 s of
# doing nothing, from /proc, stays under 2 % of one core. Prints the figure.
#   idle.sh KALVERA
set -uo pipefail
kalvera=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
start_xvfb
start_kalvera
wait_for 100 active_title_at about 200 144 || fail "the About window did not open at start-up"

# The measurement itself: ten seconds of the program left alone.
measure_cpu 10
echo "idle CPU over 10 s: $percent % ($cpu_ticks ticks of 1/$hz s)"
awk -v p="$percent" 'BEGIN { exit !(p < 2) }' || fail "idle CPU $percent % is not under 2 %"
