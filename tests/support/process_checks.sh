# Sourced by window tests and the start-up benchmark, which look at the processes a program starts,
# from outside: its web processes and their namespaces, and the descriptors a child holds.

# Every process below PID, one per line.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# The WebKit web processes below PID (inside the sandbox they are the launcher's grandchildren).
web_processes_of() {
  local pid
  for pid in $(descendants "$1"); do
    [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == */WebKitWebProcess ]] && echo "$pid"
  done
}

# Whether PID has web processes and each runs in mount, process and network namespaces (and a
# user namespace, unless the program is root, which needs none to make the others) of its own.
web_processes_apart() {
  local kinds=(mnt pid net) web kind any=1
  [ "$(id -u)" != 0 ] && kinds+=(user)
  for web in $(web_processes_of "$1"); do
    any=0
    for kind in "${kinds[@]}"; do
      [ "$(readlink "/proc/$web/ns/$kind")" = "$(readlink "/proc/$1/ns/$kind")" ] && return 1
    done
  done
  return $any
}

# Whether PID holds a descriptor open on FILE.
holds_file() {
  local fd target
  target=$(realpath "$2")
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd")" = "$target" ] && return 0
  done
  return 1
}
