# Sourced by scripts/run and scripts/test: one run at a time builds (and tests) in a build folder;
# a second run on the same folder waits for the first, and says so. The lock is the open file
# descriptor 9, held until the script ends (close it before starting anything that outlives it).
lock_build_folder() {
  mkdir -p "$1"
  exec 9>"$1/.kalvera-lock"
  if ! flock -n 9; then
    echo "$(basename "$0"): $1 is in use by another scripts/run or scripts/test; waiting for it" >&2
    flock 9
  fi
}
