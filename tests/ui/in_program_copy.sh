#!/usr/bin/env bash
# Runs the program from a copy of its directory in a fresh folder and answers its exit status.
#   in_program_copy.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/program_copy.sh"
copy=$(copy_program "$program" "$work/bin")
cd "$work" && "$copy" "$@"
