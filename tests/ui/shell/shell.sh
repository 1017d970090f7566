#!/usr/bin/env bash
# The DOS shell on a pseudo-terminal, on the script host: the banner comes on the terminal, the
# signal of Ctrl+C sent to the program's process group leaves the program running, the modes a
# shell left raw are taken back, and the screen is drawn again; in the background of its
# terminal the program counts as having none and runs no shell.
#   shell.sh PTY_RUN KALVERA_SCRIPT HERE
set -uo pipefail
pty_run=$1 program=$2 here=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/../program_copy.sh"
program=$(copy_program "$program" "$work/bin")
cd "$work" || exit 1
fail() {
  echo "FAIL: $*" >&2
  [[ -f tty.txt ]] && cat -v tty.txt >&2
  exit 1
}
export COMSPEC=$here/fake_shell.sh
unset DISPLAY

"$pty_run" tty.txt "$program" "$here/shell.ks"
status=$?
[[ $status == 0 ]] || fail "the program ended with status $status"
[[ $(cat runs 2>/dev/null) == 2 ]] || fail "the shell ran $(cat runs 2>/dev/null || echo 0) times, not twice"
grep -q interrupted signals || fail "the shell's process group never got the signal"
! cmp -s modes.1 raw.1 || fail "the shell did not change the terminal's modes"
cmp -s modes.1 modes.2 || fail "the modes were not taken back: $(cat modes.1) became $(cat modes.2)"
for text in "Kalvera v.0.8b" "shelling to DOS... Don't load any TSR program!" "EXIT " \
  "to return to application"; do
  grep -qF "$text" tty.txt || fail "no \"$text\" on the terminal"
done
# The title line in yellow on light blue, the product title in white.
grep -qF $'\e[0;93;104m' tty.txt || fail "the title line is not yellow on light blue"
grep -qF $'\e[0;97;40mKalvera ' tty.txt || fail "the product title is not white on black"
differing=$(compare -metric AE before.png after.png null: 2>&1)
[[ $differing == 0 ]] || fail "$differing pixels differ after the shell"
echo "the shell ran on the terminal twice and the program came back each time"

rm -f runs
"$pty_run" --background tty.txt "$program" "$here/background.ks"
status=$?
[[ $status == 0 ]] || fail "in the background the program ended with status $status"
[[ ! -e runs ]] || fail "a shell ran in the background of the terminal"
echo "in the background of its terminal the program ran no shell"
