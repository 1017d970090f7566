#!/usr/bin/env bash
# Window 34 on the script host, then the video block it saved in kalvr.cfg.
#   video.sh KALVERA_SCRIPT SCENARIO.ks
set -uo pipefail
program=$1 scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work" || exit 1
"$program" "$scenario" >out.txt 2>err.txt || { echo "FAIL: $scenario" >&2; cat err.txt >&2; exit 1; }
block=$(od -An -tx1 -j 282 -N 14 bin/kalvr.cfg | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
# Curves, 1 minute (a 6-byte real), cursor 12 ms, explosion 20 ms, title bar 16 ms.
want="01 00 81 00 00 00 00 00 0c 00 14 00 10 00"
[[ $block == "$want" ]] || { echo "FAIL: the video block saved is $block, not $want" >&2; exit 1; }
echo "window 34 checked its delays, saved them and showed the saver"
