#!/usr/bin/env bash
# Runs one scenario on the script host in a fresh directory, from a copy of the program's own.
#   run_scenario.sh KALVERA_SCRIPT SCENARIO.ks [EXPECTED_LOG] [TEXT_ON_THE_TERMINAL...]
# The run must end with status 0; with EXPECTED_LOG (may be ""), the command log that the
# scenario writes to commands.log must equal it; every TEXT must be on the terminal.
set -uo pipefail
program=$1 scenario=$2 expected_log=${3:-}
shift $(($# < 3 ? $# : 3))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work"
"$program" "$scenario" >out.txt 2>err.txt
status=$?
if [[ $status != 0 ]]; then
  echo "FAIL: $scenario ended with status $status" >&2
  cat err.txt >&2
  exit 1
fi
if [[ -n $expected_log ]] && ! diff -u "$expected_log" commands.log >&2; then
  echo "FAIL: the command log differs" >&2
  exit 1
fi
for text in "$@"; do
  if ! grep -qF "$text" out.txt; then
    echo "FAIL: no \"$text\" on the terminal" >&2
    cat out.txt >&2
    exit 1
  fi
done
echo "$scenario: passed"
