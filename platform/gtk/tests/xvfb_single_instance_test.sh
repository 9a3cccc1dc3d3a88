#!/usr/bin/env bash
# A first launch claims the single instance; a second launch from another folder hands over its
# arguments and working directory and exits 0; the first receives them and ends. The socket
# folder is private (0700).
set -uo pipefail
smoke=$1
work=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/elsewhere"
failed=0
check() {
  if eval "$1"; then echo "ok   $2"; else echo "FAIL $2"; failed=1; fi
}

"$smoke" --instance first-arg >"$work/first.out" 2>"$work/first.err" &
first=$!
for _ in $(seq 300); do
  grep -q '^ready ' "$work/first.out" && break
  sleep 0.1
done
socket=$(sed -n 's/^ready //p' "$work/first.out")
check '[ -S "$socket" ]' "the first launch listens on a socket ($socket)"
folder=$(dirname "$socket")
check '[ "$(stat -c %a "$folder")" = 700 ]' "the socket folder is 0700"

start=$(date +%s%N)
(cd "$work/elsewhere" && "$smoke" --instance "orlume-desktop://home" "two words" >"$work/second.out" 2>"$work/second.err")
status=$?
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "the second launch ended with status $status after $elapsed ms"
check '[ "$status" = 0 ]' "the second launch exits 0"
check 'grep -qx "handed over" "$work/second.out"' "the second launch handed over"

wait "$first"
first_status=$?
first=""
check '[ "$first_status" = 0 ]' "the first launch ends with status 0 after the hand-over"
check 'grep -qxF "second-launch cwd=$work/elsewhere args=orlume-desktop://home|two words" "$work/first.out"' \
  "the first launch got the arguments and the working directory"
[ "$failed" = 0 ] || { cat "$work/first.out" "$work/first.err" "$work/second.err"; }
exit "$failed"
