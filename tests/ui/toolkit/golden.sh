#!/usr/bin/env bash
# A screen snapshot (screen.png) of a scenario, every pixel compared with the committed image.
#   golden.sh KALVERA_SCRIPT SCENARIO.ks GOLDEN.png
# UPDATE_GOLDEN=1 rewrites the golden image from this run.
set -uo pipefail
program=$1 scenario=$2 golden=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work"
"$program" "$scenario" >out.txt 2>err.txt || { echo "FAIL: $scenario" >&2; cat err.txt >&2; exit 1; }
if [[ ${UPDATE_GOLDEN:-0} == 1 ]]; then
  cp screen.png "$golden" && echo "rewrote $golden" && exit 0
fi
[[ -f $golden ]] || { echo "FAIL: no golden image $golden (run with UPDATE_GOLDEN=1)" >&2; exit 1; }
differing=$(compare -metric AE screen.png "$golden" null: 2>&1)
if [[ $differing != 0 ]]; then
  cp screen.png "${TMPDIR:-/tmp}/kalvera_$(basename "$golden")"
  echo "FAIL: $differing pixels differ from $golden" \
       "(this run: ${TMPDIR:-/tmp}/kalvera_$(basename "$golden"))" >&2
  exit 1
fi
echo "the screen matches $golden"
