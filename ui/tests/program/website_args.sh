# Sourced by the window tests run against the stand-in website, whose first four arguments are the
# program, the website, its certificate and its key. Each run serves the website on a port of its
# own, so two runs on one machine never reach each other's:
#   serve_website OUT [ARGS...]   (after xvfb_session.sh) starts the website with ARGS, its output in
#                                 OUT, on a port the system picks the first time and on that same one
#                                 again after; once it listens, `port` holds the port and the
#                                 programs started from then on are told (ORLUME_STAND_IN_WEBSITE_PORT)
app=$(realpath "$1")
website=$(realpath "$2")
cert=$3
key=$4
port=0
website_pid=""
serve_website() {
  local out=$1
  shift
  "$website" --port "$port" --cert "$cert" --key "$key" "$@" >"$out" 2>&1 &
  website_pid=$!
  pids+=("$website_pid")
  eventually 20 grep -q '^listening ' "$out" || return 1
  port=$(awk '/^listening / { print $2; exit }' "$out")
  export ORLUME_STAND_IN_WEBSITE_PORT=$port
}
