# Sourced by the scripts that run in stages. `stage NAME COMMAND...` runs COMMAND and prints its wall
# time and its CPU time (user plus system of every process it waited for, read from this shell's own
# /proc entry), so a run's cost on a smaller machine can be told from one on this one.
# `stage_total` prints the sums over every stage so far.

stage_cpu_ticks() {
  local fields
  read -r -a fields < "/proc/$$/stat"
  # Fields 16 and 17 (cutime, cstime) of proc(5); the command name (field 2) has no spaces here.
  echo $((fields[15] + fields[16]))
}

STAGE_TICKS_PER_SECOND=$(getconf CLK_TCK)
STAGE_WALL_TOTAL=0
STAGE_CPU_TOTAL=0

stage() {
  local name=$1
  shift
  local wall_start=$SECONDS cpu_start
  cpu_start=$(stage_cpu_ticks)
  echo "== stage $name"
  "$@"
  local rc=$?
  local wall=$((SECONDS - wall_start))
  local cpu=$((($(stage_cpu_ticks) - cpu_start) / STAGE_TICKS_PER_SECOND))
  STAGE_WALL_TOTAL=$((STAGE_WALL_TOTAL + wall))
  STAGE_CPU_TOTAL=$((STAGE_CPU_TOTAL + cpu))
  printf '== stage %s took %d s wall, %d s cpu (%d.%d cpu-min)\n' "$name" "$wall" "$cpu" \
    $((cpu / 60)) $((cpu % 60 * 10 / 60))
  return $rc
}

stage_total() {
  printf '== all stages took %d s wall, %d s cpu (%d.%d cpu-min)\n' "$STAGE_WALL_TOTAL" "$STAGE_CPU_TOTAL" \
    $((STAGE_CPU_TOTAL / 60)) $((STAGE_CPU_TOTAL % 60 * 10 / 60))
}
