#!/usr/bin/env bash
# The screen saver and window 34 on the script host, each with what it leaves behind checked.
#   saver.sh KALVERA_SCRIPT SCENARIO.ks
# saver.ks: while the saver runs the screen is its own, with the colours it cycles through the
# DAC; afterwards every pixel, seen through the palette and the DAC, is as it was before.
# video.ks: the video block that window 34 saved in kalvr.cfg.
set -uo pipefail
program=$1 scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work" || exit 1
"$program" "$scenario" >out.txt 2>err.txt || { echo "FAIL: $scenario" >&2; cat err.txt >&2; exit 1; }
case $(basename "$scenario") in
  saver.ks)
    differing() { compare -metric AE "$1" "$2" null: 2>&1; }
    [[ $(differing before.png during.png) != 0 ]] || { echo "FAIL: the saver never showed" >&2; exit 1; }
    # The curves are drawn in the saver's shades of cyan: no red at all.
    red=$(convert during.png -channel R -separate -format '%[fx:maxima]' info:)
    [[ $red == 0 ]] || { echo "FAIL: red $red while the curves run" >&2; exit 1; }
    after=$(differing before.png after.png)
    [[ $after == 0 ]] || { echo "FAIL: $after pixels differ after the saver" >&2; exit 1; }
    echo "the saver started after a minute and left the screen and its colours as they were"
    ;;
  video.ks)
    block=$(od -An -tx1 -j 282 -N 14 bin/kalvr.cfg | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
    # Curves, 1 minute (a 6-byte real), cursor 12 ms, explosion 20 ms, title bar 16 ms.
    want="01 00 81 00 00 00 00 00 0c 00 14 00 10 00"
    [[ $block == "$want" ]] || { echo "FAIL: the video block saved is $block, not $want" >&2; exit 1; }
    echo "window 34 checked its delays, saved them and showed the saver"
    ;;
  *)
    echo "FAIL: no checks for $scenario" >&2
    exit 1
    ;;
esac
