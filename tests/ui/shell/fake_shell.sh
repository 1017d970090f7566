#!/bin/sh
# The command shell of the shell tests. In the current directory it counts its runs and writes
# down the terminal's modes and, with a display, whether the program's window is shown; then it
# sends Ctrl+C's signal to its whole process group and leaves the terminal raw. The first run
# dies with the terminal's foreground in the hands of a process group of its own.
n=$(($(cat runs 2>/dev/null || echo 0) + 1))
echo "$n" >runs
stty -g >"modes.$n"
if [ -n "${DISPLAY:-}" ]; then
  if xdotool search --onlyvisible --name '^Kalvera$' >/dev/null 2>&1; then
    echo shown >"window.$n"
  else
    echo hidden >"window.$n"
  fi
fi
trap 'echo interrupted >>signals' INT
kill -INT 0
stty raw -echo
stty -g >"raw.$n"
if [ "$n" = 1 ]; then
  set -m
  sh -c 'kill -KILL $PPID'
fi
exit 0
