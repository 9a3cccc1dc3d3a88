# Sourced by window tests and the start-up benchmark, which look at the processes a program starts,
# from outside: its web processes and their namespaces, and the descriptors a child holds.

# Every process below PID, one per line in the order they started, from one reading of the process
# table: a pgrep for each process reads the whole table each time, which took seconds on a loaded
# machine.
descendants() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END {
      below[root] = 1
      for (grown = 1; grown;) {
        grown = 0
        for (pid in parent) if (!(pid in below) && (parent[pid] in below)) { below[pid] = 1; grown = 1 }
      }
      for (pid in below) if (pid != root) print pid
    }' | sort -n
}

# The newest process below PID that runs PROGRAM (its executable's file name). A search of the whole
# process table would find another test's copy where tests run side by side.
program_below() {
  local pid found=""
  for pid in $(descendants "$1"); do
    [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == */"$2" ]] && found=$pid
  done
  [ -n "$found" ] && echo "$found"
}

# The WebKit web processes below PID (inside the sandbox they are the launcher's grandchildren).
web_processes_of() {
  local pid
  for pid in $(descendants "$1"); do
    [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == */WebKitWebProcess ]] && echo "$pid"
  done
}

# Whether PID has web processes and each runs in mount, process and network namespaces (and a
# user namespace, unless the program is root, which needs none to make the others) of its own. When
# not, it says on standard error which process it found where.
web_processes_apart() {
  local kinds=(mnt pid net) web kind any=1
  [ "$(id -u)" != 0 ] && kinds+=(user)
  for web in $(web_processes_of "$1"); do
    any=0
    for kind in "${kinds[@]}"; do
      if [ "$(readlink "/proc/$web/ns/$kind")" = "$(readlink "/proc/$1/ns/$kind")" ]; then
        echo "     web process $web shares the $kind namespace of $1 ($(tr '\0' ' ' <"/proc/$web/cmdline" 2>/dev/null))" >&2
        return 1
      fi
    done
  done
  [ "$any" = 0 ] || echo "     no web process below $1 among: $(descendants "$1" | tr '\n' ' ')" >&2
  return $any
}

# Whether PID holds a descriptor open on FILE. One readlink for all its descriptors: a web process
# holds a hundred or more, and a process started for each one took seconds on a loaded machine.
holds_file() {
  local target
  target=$(realpath "$2")
  readlink /proc/"$1"/fd/* 2>/dev/null | grep -Fxq -- "$target"
}
