#!/usr/bin/env bash
# Snapshots of every window of the catalogue on the script host, one run per window (the About
# window of start-up closed first), and a contact sheet of them all.
#   contact_sheet.sh KALVERA_SCRIPT OUT_DIR
set -euo pipefail
program=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work"
shots=()
for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 31 32 33 34 96; do
  {
    echo "wait 1000"
    [[ $n != 96 ]] && echo "click 320 312"  # the About window's OK
    [[ $n != 1 ]] && echo "open $n"
    echo "wait 100"
    echo "expect-open $n"
    echo "snap $out/window_$n.png"
  } >"window_$n.ks"
  "$program" "window_$n.ks" >/dev/null
  shots+=("$out/window_$n.png")
done
# Labelled in the PC font of fonts-pc (scripts/setup installs it), since ImageMagick's default
# font may be missing; without that font, or if labelling fails, the sheet has no labels.
font=/usr/share/fonts/pc/Px_IBM_CGA.ttf
sheet() { montage "$@" "${shots[@]}" -tile 6x -geometry 320x240+4+4 "$out/contact_sheet.png"; }
if ! command -v montage >/dev/null; then
  echo "snapshots in $out (install imagemagick for the sheet)"
elif { [[ -f $font ]] && sheet -font "$font" -pointsize 8 -label '%t' 2>/dev/null; } || sheet; then
  echo "$out/contact_sheet.png"
else
  echo "snapshots in $out (montage could not make the sheet)"
fi
