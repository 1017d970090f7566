#!/usr/bin/env bash
# Two runs on one build folder: while one holds the folder's lock, a second scripts/test waits for
# it, says so, and has not begun to build (no setup, no configure).
#   lock.sh REPOSITORY
set -uo pipefail
repo=$(realpath "$1")
build=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill -- -"$pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$build"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$build/out.txt" >&2
  exit 1
}

# The first run, as scripts/test holds the lock.
exec 8>"$build/.kalvera-lock"
flock -n 8 || fail "could not take the lock"

# The second, in a session of its own so that it can be stopped whole.
KALVERA_BUILD_DIR=$build setsid "$repo/scripts/test" >"$build/out.txt" 2>&1 &
pid=$!
for ((i = 0; i < 100; i++)); do
  grep -q "is in use by another scripts/run or scripts/test; waiting for it" "$build/out.txt" && break
  kill -0 "$pid" 2>/dev/null || fail "the second run ended instead of waiting"
  sleep 0.1
done
grep -q "waiting for it" "$build/out.txt" || fail "the second run did not say that it waits"
kill -0 "$pid" 2>/dev/null || fail "the second run did not wait"
[[ -e $build/CMakeCache.txt ]] && fail "the second run configured the folder while it was locked"
echo "the second run waits for the first, and says so"
