#!/usr/bin/env bash
# Runs scenarios one after the other on the script host in one fresh directory, which keeps what
# each run leaves there for the next.
#   run_in_one_directory.sh KALVERA_SCRIPT [--prepare SCRIPT] [--check SCRIPT] SCENARIO.ks...
# --prepare runs in the directory before the first scenario, --check after the last; every run
# and both scripts must end with status 0.
set -uo pipefail
program=$1
shift
prepare='' check=''
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --prepare) prepare=$2 ;;
    --check) check=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
work=$(mktemp -d)
output=$(mktemp -d)
trap 'rm -rf "$work" "$output"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../program_copy.sh"
program=$(copy_program "$program" "$output/bin")
cd "$work"
if [[ -n $prepare ]] && ! bash "$prepare"; then
  echo "FAIL: $prepare" >&2
  exit 1
fi
n=0
for scenario in "$@"; do
  n=$((n + 1))
  "$program" "$scenario" >"$output/out$n.txt" 2>"$output/err$n.txt"
  status=$?
  if [[ $status != 0 ]]; then
    echo "FAIL: $scenario ended with status $status" >&2
    cat "$output/err$n.txt" >&2
    exit 1
  fi
  echo "$scenario: passed"
done
if [[ -n $check ]] && ! bash "$check"; then
  echo "FAIL: $check" >&2
  ls -la "$work" >&2
  exit 1
fi
