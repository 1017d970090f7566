#!/usr/bin/env bash
# Start-up failures: the program, with its data files, copied into a fresh directory where one
# file is damaged or missing; each ends at once, before any window, with its exit code, its
# message on the text screen and a line on stderr naming the file and the run-time error.
#   startup.sh KALVERA_SCRIPT
set -uo pipefail
program=$1
bin=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "wait 10" >"$work/idle.ks"
failures=0

# case NAME EXPECTED_STATUS TEXT_ON_THE_SCREEN TEXT_ON_STDERR [--no-mouse] -- then a damage
# command run in the program's copied directory, where $f is the file under test.
run_case() {
  local name=$1 want=$2 text=$3 err=$4 option=$5
  shift 5
  local dir="$work/$name"
  mkdir -p "$dir"
  cp "$program" "$bin"/3dBtn.Pgr "$bin"/Ico.Pgr "$bin"/kvbg.bmp "$bin"/kvbg2.bmp "$dir"/
  (cd "$dir" && eval "$*")
  # A file that is read without bound (or a FIFO opened for a writer) would hang here.
  (cd "$dir" && timeout 20 ./"$(basename "$program")" $option "$work/idle.ks" >out.txt 2>err.txt)
  local status=$?
  local ok=1
  [[ $status == "$want" ]] || ok=0
  [[ -z $text ]] || grep -qF -- "$text" "$dir/out.txt" || ok=0
  [[ -z $err ]] || grep -qF -- "$err" "$dir/err.txt" || ok=0
  if ((ok)); then
    echo "$name: status $status"
  else
    echo "FAIL: $name: status $status (wanted $want), screen: $(cat "$dir/out.txt")," \
      "stderr: $(cat "$dir/err.txt")" >&2
    failures=$((failures + 1))
  fi
}

read_error="disk read error (run-time error 100)"
denied="file access denied (run-time error 5)"
# Text where a picture should be, of the file's own length (the same bytes every run).
garbage='yes "Kalvera garbage" | head -c "$(stat -c %s "$f")" >"$f.new"; mv "$f.new" "$f"'

run_case sound 0 "" "" "" true
run_case no_mouse 2 "Errore Driver/HardWare non installato!!" "" --no-mouse true

# The icon files: the exit code is the run-time's error number.
for f in Ico.Pgr 3dBtn.Pgr; do
  run_case "missing_$f" 2 "" "$f: file not found (run-time error 2)" "" "rm $f"
  run_case "empty_$f" 100 "" "$f: $read_error" "" ": >$f"
  run_case "short_$f" 100 "" "$f: $read_error" "" "truncate -s 1000 $f"
  run_case "garbage_$f" 100 "" "$f: $read_error" "" "f=$f; $garbage"
  run_case "longer_$f" 100 "" "$f: $read_error" "" "printf x >>$f"
  run_case "fifo_$f" 5 "" "$f: $denied" "" "rm $f && mkfifo $f"
  run_case "dev_zero_$f" 5 "" "$f: $denied" "" "ln -sf /dev/zero $f"
  run_case "sparse_1g_$f" 100 "" "$f: $read_error" "" "truncate -s 1G $f"
  run_case "width_65535_$f" 100 "" "$f: $read_error" "" \
    "printf '\xff\xff\x00\x00' | dd of=$f conv=notrunc status=none"
done

# The background pictures: exit code 11 and "Error loading data file".
loading="Error loading data file"
for f in kvbg.bmp kvbg2.bmp; do
  run_case "missing_$f" 11 "$loading" "$f: file not found (run-time error 2)" "" "rm $f"
  run_case "empty_$f" 11 "$loading" "$f: $read_error" "" ": >$f"
  run_case "short_$f" 11 "$loading" "$f: $read_error" "" "truncate -s 20 $f"
  run_case "garbage_$f" 11 "$loading" "$f: $read_error" "" "f=$f; $garbage"
  run_case "fifo_$f" 11 "$loading" "$f: $denied" "" "rm $f && mkfifo $f"
  run_case "dev_zero_$f" 11 "$loading" "$f: $denied" "" "ln -sf /dev/zero $f"
  run_case "sparse_1g_$f" 11 "$loading" "$f: $read_error" "" "truncate -s 1G $f"
  run_case "tall_$f" 11 "$loading" "$f: $read_error" "" \
    "printf '\xff\x7f' | dd of=$f bs=1 seek=29 conv=notrunc status=none"
  run_case "width_65535_$f" 11 "$loading" "$f: $read_error" "" \
    "printf '\xff\xff\x00\x00' | dd of=$f bs=1 seek=27 conv=notrunc status=none"
done
exit $((failures > 0))
