#!/usr/bin/env bash
# Start-up failures: the program, with its data files, copied into a fresh directory where one
# file is damaged or missing; each ends before any window with its message and exit code.
#   startup.sh KALVERA_SCRIPT
set -uo pipefail
program=$1
bin=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "wait 10" >"$work/idle.ks"
failures=0

# case NAME EXPECTED_STATUS TEXT_ON_THE_TERMINAL [--no-mouse] -- then a damage command run in
# the program's copied directory.
run_case() {
  local name=$1 want=$2 text=$3 option=$4
  shift 4
  local dir="$work/$name"
  mkdir -p "$dir"
  cp "$program" "$bin"/3dBtn.Pgr "$bin"/Ico.Pgr "$bin"/kvbg.bmp "$bin"/kvbg2.bmp "$dir"/
  (cd "$dir" && eval "$*")
  (cd "$dir" && ./"$(basename "$program")" $option "$work/idle.ks" >out.txt 2>err.txt)
  local status=$?
  local ok=1
  if [[ $want == nonzero ]]; then [[ $status != 0 ]] || ok=0; else [[ $status == "$want" ]] || ok=0; fi
  [[ -z $text ]] || grep -qF "$text" "$dir/out.txt" || ok=0
  if ((ok)); then
    echo "$name: status $status"
  else
    echo "FAIL: $name: status $status (wanted $want), terminal: $(cat "$dir/out.txt")" >&2
    failures=$((failures + 1))
  fi
}

run_case sound 0 "" "" true
run_case truncated_icons nonzero "" "" 'truncate -s 1000 Ico.Pgr'
run_case missing_icons nonzero "" "" 'rm 3dBtn.Pgr'
run_case bad_icon_header nonzero "" "" 'printf "\x0e\x00\x0e\x00" | dd of=Ico.Pgr conv=notrunc status=none'
run_case missing_background 11 "Error loading data file" "" 'rm kvbg.bmp'
run_case short_background 11 "Error loading data file" "" 'truncate -s 20 kvbg2.bmp'
run_case tall_background 11 "Error loading data file" "" 'printf "\xff\x7f" | dd of=kvbg.bmp bs=1 seek=29 conv=notrunc status=none'
run_case no_mouse 2 "Errore Driver/HardWare non installato!!" --no-mouse true
exit $((failures > 0))
