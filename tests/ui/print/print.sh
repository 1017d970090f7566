#!/usr/bin/env bash
# The printing scenarios on the script host, each with the files it leaves behind checked.
#   print.sh KALVERA_SCRIPT CASE
# Cases: test_page (a PCL page into page.pcl), png (a picture into page.png), esc (a page
# interrupted, the old file kept), options (window 29's messages, then _Save and a restart),
# background (the test page through the spooler to a file port, beside the direct print),
# graph_file and graph_png (window 2's sin(x) into graph.pcl and graph.png).
set -uo pipefail
program=$1 case=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work"
fail() { echo "FAIL: $case: $*" >&2; exit 1; }
run() {
  "$program" "$here/$1" >out.txt 2>err.txt
  local status=$?
  [[ $status == 0 ]] || { cat err.txt >&2; fail "$1 ended with status $status"; }
}
# The bytes at an offset, as hexadecimal pairs.
hex_at() { od -An -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

case $case in
  test_page)
    run test_page.ks
    [[ -f page.pcl ]] || fail "no page.pcl"
    # ESC E, then ESC * t 300 R: Laserjet at High.
    [[ $(hex_at page.pcl 0 9) == "1b 45 1b 2a 74 33 30 30 52" ]] || fail "the page starts $(hex_at page.pcl 0 9)"
    size=$(stat -c %s page.pcl)
    # ESC * r B, form feed, ESC E.
    [[ $(hex_at page.pcl $((size - 7)) 7) == "1b 2a 72 42 0c 1b 45" ]] || fail "the page ends $(hex_at page.pcl $((size - 7)) 7)"
    # 30 bands of 108 rows, each row ESC * b 300 W and 300 bytes, and 31 bytes of commands.
    [[ $size == $((30 * 108 * 307 + 31)) ]] || fail "page.pcl holds $size bytes"
    [[ $(ls -A | grep -c '^page\.pcl') == 1 ]] || fail "a temporary stayed: $(ls -A)"
    ;;
  png)
    run test_page_png.ks
    # The IBM Proprinter at High on Letter: 1600 x 624 dots of one bit.
    # Width 1600, height 624, 1 bit, grey.
    [[ $(hex_at page.png 16 10) == "00 00 06 40 00 00 02 70 01 00" ]] || fail "page.png is $(hex_at page.png 16 10)"
    got=$(identify -format '%w %h %m' page.png 2>&1) || fail "page.png: $got"
    [[ $got == "1600 624 PNG" ]] || fail "page.png is $got"
    ink=$(convert page.png -format '%[fx:round(mean*w*h)]' info:)
    (( ink > 0 && ink < 1600 * 624 )) || fail "page.png has $ink white dots"
    ;;
  esc)
    printf 'old page' >page.pcl
    run esc.ks
    diff -u "$here/esc.log" commands.log >&2 || fail "the command log differs"
    [[ $(cat page.pcl) == "old page" ]] || fail "the old file was not kept"
    [[ $(ls -A | grep -c '^page\.pcl') == 1 ]] || fail "a temporary stayed: $(ls -A)"
    ;;
  options)
    run options.ks
    diff -u "$here/options.log" commands.log >&2 || fail "the command log differs"
    [[ $(stat -c %s bin/kalvr.cfg) == 296 ]] || fail "kalvr.cfg is not 296 bytes"
    # Laserjet, CR+LF, Letter, File, Portrait, LPT1, High.
    [[ $(hex_at bin/kalvr.cfg 0 14) == "04 00 02 00 01 00 03 00 01 00 01 00 03 00" ]] ||
      fail "the choices saved are $(hex_at bin/kalvr.cfg 0 14)"
    run restart.ks
    ;;
  background)
    : >lpt1
    : >lpt2
    KALVERA_LPT1=$work/lpt1 KALVERA_LPT2=$work/lpt2 run background.ks
    [[ -s lpt2 ]] || fail "the direct print sent nothing"
    cmp -s lpt1 lpt2 || fail "the background job sent $(stat -c %s lpt1) bytes, not the $(stat -c %s lpt2) of the direct print"
    [[ ! -e bin/spool.tmp ]] || fail "spool.tmp was not deleted"
    ;;
  graph_file)
    run graph_file.ks
    # ESC E, ESC * t 300 R; then the 30 bands of Letter at 300 dots per inch, as the test page.
    [[ $(hex_at graph.pcl 0 9) == "1b 45 1b 2a 74 33 30 30 52" ]] || fail "the page starts $(hex_at graph.pcl 0 9)"
    [[ $(stat -c %s graph.pcl) == $((30 * 108 * 307 + 31)) ]] || fail "graph.pcl holds $(stat -c %s graph.pcl) bytes"
    [[ $(ls -A | grep -c '^graph\.pcl') == 1 ]] || fail "a temporary stayed: $(ls -A)"
    ;;
  graph_png)
    run graph_png.ks
    [[ $(identify -format '%w %h' graph.png 2>&1) == "1600 624" ]] || fail "graph.png is $(identify graph.png 2>&1)"
    # 1600 x 624 dots, the title band 44 rows high; the origin at column 800, row 334 (the x
    # range -4..4 over 1599 dots, y over the 579 below the band); sin(2.5041) at column 1300.
    ink() { convert graph.png -format "%[fx:p{$1,$2}.intensity<0.5]" info:; }
    for dot in "800 44" "800 200" "800 500" "100 334" "1500 334" "0 44" "1599 623" "1300 291"; do
      [[ $(ink $dot) == 1 ]] || fail "no ink at $dot"
    done
    # Nothing of the graph in the title band, nothing where the curve is not.
    for dot in "800 43" "1300 310" "500 291"; do
      [[ $(ink $dot) == 0 ]] || fail "ink at $dot"
    done
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "$case: passed"
