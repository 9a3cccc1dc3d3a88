#!/usr/bin/env bash
# The stand-in website's own limits, seen from outside: its request log is its owner's alone (made
# so, or narrowed when it was there already), a request whose line and headers never end within the
# bound is dropped unanswered, a connection that sends nothing ends at the deadline, the checkout
# pages' outcomes are bounded, and a bad option is a clear error.
#
#   limits_test.sh WEBSITE CERT KEY
set -uo pipefail
website=$1 cert=$2 key=$3
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
failed=0
check() { if eval "$1"; then echo "ok   $2"; else echo "FAIL $2"; failed=1; fi; }

# Starts the website on a port the system picks; sets `port`.
start() {
  local out="$1.out"
  "$website" --port 0 --cert "$cert" --key "$key" --deadline 1 --request-log "$1" >"$out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    port=$(awk '/^listening/ { print $2 }' "$out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  return 1
}

# Sends the bytes python writes for $1, then prints what came back before the server closed.
exchange() {
  python3 - "$port" "$1" <<'PY'
import socket, sys
port, what = int(sys.argv[1]), sys.argv[2]

def ask(request):
    with socket.create_connection(("127.0.0.1", port)) as c:
        c.sendall(request)
        return b"".join(iter(lambda: c.recv(65536), b""))

if what == "pages":
    # Each page's outcome is kept until many later pages have theirs: the first of a long run is
    # forgotten ("open" again), the last is kept.
    for page in range(300):
        ask(b"POST /c/pay/page-%d/paid HTTP/1.1\r\nContent-Length: 0\r\n\r\n" % page)
    first, last = (ask(b"GET /c/pay/page-%d/status HTTP/1.1\r\n\r\n" % page) for page in (0, 299))
    print("first " + ("paid" if b"paid" in first else "open") + ", last " + ("paid" if b"paid" in last else "open"))
    sys.exit()
s = socket.create_connection(("127.0.0.1", port))
s.settimeout(30)
try:
    if what == "long-head":
        s.sendall(b"GET / HTTP/1.1\r\n" + b"X-Filler: " + b"x" * (200 << 10))
    elif what == "request":
        s.sendall(b"GET /download HTTP/1.1\r\nHost: x\r\n\r\n")
    got = b""
    while True:
        chunk = s.recv(65536)
        if not chunk:
            break
        got += chunk
    print("closed" + (" answered" if got.startswith(b"HTTP/1.1 200") else "" if not got else " other"))
except (ConnectionResetError, BrokenPipeError):
    print("closed")
except socket.timeout:
    print("still open")
PY
}

check 'start "$work/new.log"' "the website starts with a new request log"
check '[ "$(stat -c %a "$work/new.log")" = 600 ]' "a new request log is made readable by its owner alone"
check '[ "$(exchange request)" = "closed answered" ]' "a whole request is answered"
check '[ "$(exchange long-head)" = "closed" ]' "a request line and headers over the bound end the connection unanswered"
check '[ "$(exchange silent)" = "closed" ]' "a connection that sends nothing ends at its deadline"
check '[ "$(exchange pages)" = "first open, last paid" ]' "the checkout pages' outcomes are bounded: the oldest are let go"
check 'kill -0 "${pids[0]}"' "the website goes on serving after each"

: >"$work/old.log"
chmod 644 "$work/old.log"
check 'start "$work/old.log"' "the website starts with a request log that was there"
check '[ "$(stat -c %a "$work/old.log")" = 600 ]' "a request log that was there is narrowed to its owner"
# A bad option is a clear usage error, never an abort (nor a port it was not given).
refused() {
  timeout 10 "$website" --cert "$cert" --key "$key" "$@" >"$work/refused.out" 2>&1
  [ $? -eq 2 ] && grep -q "^orlume-stand-in-website: $1 " "$work/refused.out"
}
for bad in "--port abc" "--port 70000" "--port -1" "--port 8x" "--deadline soon" "--deadline 99999999999999999999"; do
  check "refused $bad" "$bad is refused with a clear error"
done
exit $failed
