# Sourced by the runners of the program: the program writes kalvr.cfg and spool.tmp into its own
# directory, so it runs from a copy of it, with its data files and nothing an earlier run left.
#   copy_program PROGRAM DIR   puts the copy into DIR and prints the copy's path
copy_program() {
  local program=$1 dir=$2
  mkdir -p "$dir"
  cp "$program" "$dir/"
  find "$(dirname "$program")" -maxdepth 1 -type f ! -perm -u+x ! -name kalvr.cfg \
    ! -name spool.tmp -exec cp {} "$dir/" \;
  echo "$dir/$(basename "$program")"
}
