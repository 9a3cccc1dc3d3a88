# Sourced by the Xvfb tests of the real programs (the application and the checkout presenter): a
# private home, cache and runtime folder under a work folder removed on exit (with every process
# listed in `pids`), `check` that prints one line per expectation and remembers a failure in
# `failed`, `eventually` that waits for a condition, and the program's main window with its map state.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failed=0
# Each line ends with the seconds the check took, so a run near its time limit shows where it waited.
# The condition still sees in $? the status of the command before the check.
check() {
  local check_status=$? check_began=$EPOCHREALTIME check_mark="ok  "
  status_of "$check_status"
  eval "$1" || { check_mark=FAIL; failed=1; }
  echo "$check_mark $2 ($(check_seconds "$check_began") s)"
}
status_of() { return "$1"; }
check_seconds() { awk -v began="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.1f", now - began }'; }
# `window_info ID`: xwininfo's report on the window ID. xwininfo given an empty id waits for a click
# on the screen, forever here, so a window that went away between two looks must not reach it.
window_info() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null; }
# `click_at X Y`: moves the pointer to X Y of the screen and clicks there. xdotool's --sync waits for
# a motion event, which never comes when the pointer is already there (a second press of one button),
# so that move is left out.
click_at() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" != "$1" ] || [ "$Y" != "$2" ]; then xdotool mousemove --sync "$1" "$2" || return; fi
  xdotool click 1
}
# `eventually SECONDS COMMAND...`: runs COMMAND every 0.2 s until it succeeds, for up to SECONDS of
# wall time. Counted in runs instead, a loaded machine where each run of a page probe takes a second
# or two waited ten times as long, past the test's own time limit, and said nothing of what it
# waited for.
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
# `eventually_is SECONDS EXPECTED COMMAND...`: polls until COMMAND prints EXPECTED. Inside a `check`
# string, "$(COMMAND)" would be expanded once, when the string is evaluated, and never again.
eventually_is() {
  local seconds=$1 expected=$2
  shift 2
  eventually "$seconds" prints "$expected" "$@"
}
# `eventually_not SECONDS UNWANTED COMMAND...`: polls until COMMAND prints something else.
eventually_not() {
  local seconds=$1 unwanted=$2
  shift 2
  eventually "$seconds" prints_other "$unwanted" "$@"
}
prints() {
  local expected=$1
  shift
  [ "$("$@")" = "$expected" ]
}
prints_other() {
  local unwanted=$1
  shift
  [ "$("$@")" != "$unwanted" ]
}
# The program's main window ("Orlume Games", 1180x800) by its X id, and its state: "IsViewable",
# "IsUnMapped", or "absent" when it was never realised.
main_window() {
  xwininfo -root -tree 2>/dev/null | awk '/"Orlume Games": \("Orlume" "Orlume"\)  1180x800/ {print $1; exit}'
}
main_state() {
  local id
  id=$(main_window)
  if [ -z "$id" ]; then echo absent; return; fi
  window_info "$id" | sed -n 's/^ *Map State: //p'
}
state_is() { [ "$(main_state)" = "$1" ]; }
# Whether the window (by X id) shows an icon of its own in every size its program sets, from 16 by 16
# to 128 by 128 (_NET_WM_ICON, which task bars and switchers read).
shows_program_icon() {
  local icons
  icons=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  [[ "$icons" == *"Icon (16 x 16)"* && "$icons" == *"Icon (128 x 128)"* ]]
}
