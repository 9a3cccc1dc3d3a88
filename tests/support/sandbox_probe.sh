# Sourced by window tests (after process_checks.sh): what a sandboxed web process reaches, seen in
# its own view of the file system (/proc/PID/root) and from inside its network namespace. The
# sandbox holds no shell or tools of its own, so the tools run from outside with its files and its
# network; entering the namespace needs root, as CI runs (otherwise the X probe says "unmeasured").
#
#   sandbox_sees PID PATH        whether PATH exists in PID's view of the file system
#   sandbox_writes PID FOLDER    whether a file written into FOLDER in PID's view appears in FOLDER
#                                on the host (it is removed again)
#   sandbox_x11_reach PID        one line: what PID reaches of the X server through the socket and
#                                authority file in its view, from inside its network namespace
#   descendants_holding PID FILE the processes below PID that hold FILE open

sandbox_sees() { [ -e "/proc/$1/root$2" ]; }

sandbox_writes() {
  local probe=".sandbox-probe-$$"
  (echo inside >"/proc/$1/root$2/$probe") 2>/dev/null
  if [ -e "$2/$probe" ]; then
    rm -f "$2/$probe"
    return 0
  fi
  return 1
}

# A variable of PID's environment.
environment_of() { tr '\0' '\n' <"/proc/$1/environ" | sed -n "s/^$2=//p" | head -1; }

sandbox_x11_reach() {
  local display authority socket windows shot pointer
  display=$(environment_of "$1" DISPLAY)
  authority=$(environment_of "$1" XAUTHORITY)
  [ -n "$display" ] || { echo "no DISPLAY in its environment"; return; }
  socket="/tmp/.X11-unix/X$(echo "$display" | sed 's/^[^:]*://; s/\..*//')"
  sandbox_sees "$1" "$socket" || { echo "DISPLAY=$display, but no X socket in its view"; return; }
  [ "$(id -u)" = 0 ] || { echo "DISPLAY=$display with its socket in view; unmeasured (not root)"; return; }
  inside() { nsenter -t "$1" -n -- env DISPLAY="$display" XAUTHORITY="$authority" "${@:2}"; }
  windows=$(inside "$1" xwininfo -root -children 2>/dev/null | grep -c '^ *0x')
  shot=$(inside "$1" import -silent -window root png:- 2>/dev/null | wc -c)
  pointer=$(inside "$1" xdotool mousemove 7 7 getmouselocation 2>/dev/null | cut -d' ' -f1-2)
  echo "DISPLAY=$display (socket $socket and authority ${authority:-none} in its view): lists $windows" \
    "top-level windows, captures the whole screen ($shot bytes of PNG), moves the pointer (${pointer:-no})"
}

descendants_holding() {
  local pid
  for pid in $(descendants "$1"); do
    holds_file "$pid" "$2" && echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null))"
  done
}
