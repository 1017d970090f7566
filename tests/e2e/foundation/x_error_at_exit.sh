#!/usr/bin/env bash
# An X error that comes as SDL closes the display is written on stderr and ends nothing.
#   x_error_at_exit.sh X_ERROR_AT_EXIT
set -uo pipefail
program=$1
source "$(dirname "$0")/../lib.sh"
start_xvfb
"$program" 2>"$work/err.txt"
status=$?
[[ $status == 0 ]] || fail "exit status $status"
grep -q "kalvera: X error .*ignored" "$work/err.txt" || fail "no X error written on stderr"
echo "the error as SDL closed the display was written on stderr, and the process went on"
