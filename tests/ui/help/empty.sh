#!/usr/bin/env bash
# The empty book: the program copied into a fresh directory without its help files still runs;
# the help window shows its one-line notice and every command works.
#   empty.sh KALVERA_SCRIPT SCENARIO
set -uo pipefail
program=$1 scenario=$2
bin=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$bin"/3dBtn.Pgr "$bin"/Ico.Pgr "$bin"/kvbg.bmp "$bin"/kvbg2.bmp "$work"/
cd "$work"
if ! ./"$(basename "$program")" "$scenario" >out.txt 2>err.txt; then
  echo "FAIL: $scenario without the help files" >&2
  cat out.txt err.txt >&2
  exit 1
fi
echo "$scenario: passed"
