#!/usr/bin/env bash
# The real program on an X display: "--background" leaves window "main" unmapped; a second launch
# with a deep link hands over, exits 0 and brings the first instance's window forward; with the
# relaunch marker present the window is shown and the marker removed; the application survives the
# end of its web content process; an old-named bundle is renamed and relaunched.
set -uo pipefail
app=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/process_checks.sh"
marker="$XDG_DATA_HOME/games.orlume.desktop/show-after-update"

wait_state() { eventually 20 state_is "$1"; }
# The application is up once it listens for second launches and has made its tray image, which it
# does after creating its main window.
ready() {
  find "$XDG_RUNTIME_DIR" -type s 2>/dev/null | grep -q . && [ -f "$XDG_DATA_HOME/games.orlume.desktop/orlume-menu-bar.png" ]
}
wait_ready() { eventually 30 ready; }
# Failed sends of crash reports: no crash endpoint answers here, so each report shows as one line.
crash_reports() { grep -c crash_report "$work/first.err"; }
reports_since() { [ $(($(crash_reports) - before)) -ge "$1" ]; }
stop_first() {
  kill "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
  pids=()
  rm -rf "${XDG_RUNTIME_DIR:?}"/* "$XDG_DATA_HOME/games.orlume.desktop/orlume-menu-bar.png"
}

# Synchronous X: each request reaches the X server before the call that made it returns, so once
# the application is ready a main window shown at start-up would already be mapped.
GDK_SYNCHRONIZE=1 "$app" --background >"$work/first.out" 2>"$work/first.err" &
pids+=($!)
check 'wait_ready' "the first launch comes up"
state=$(main_state)
check '[ "$state" != IsViewable ]' "--background leaves main unmapped ($state)"

(cd "$work" && "$app" "orlume-desktop://home" >"$work/second.out" 2>"$work/second.err")
status=$?
check '[ "$status" = 0 ]' "a second launch with a deep link exits 0"
check 'wait_state IsViewable' "the first instance's main window comes forward"

web=$(web_processes_of "${pids[-1]}" | head -1)
check '[ -n "$web" ]' "the main page runs in a web content process of its own"
before=$(crash_reports)
[ -n "$web" ] && kill -9 "$web"
# The send goes to a host that cannot be reached, with a 10 s limit.
check 'eventually 30 reports_since 1' "the end of the web content process makes a crash report"
check 'kill -0 "${pids[-1]}"' "the application lives on after its web content process ends"
reports=$(($(crash_reports) - before))
check '[ "$reports" = 1 ]' "the end of the web content process makes exactly one crash report ($reports)"
stop_first

mkdir -p "$(dirname "$marker")"
: >"$marker"
"$app" --background >"$work/third.out" 2>"$work/third.err" &
pids+=($!)
check 'wait_ready' "the launch after an update comes up"
check 'wait_state IsViewable' "with the relaunch marker the window is shown despite --background"
check '[ ! -e "$marker" ]' "the marker is removed"
stop_first

# A bundle still carrying the short name takes the display name and its program starts again.
mkdir -p "$work/apps/Orlume.app/Contents/MacOS"
cp "$app" "$work/apps/Orlume.app/Contents/MacOS/Orlume"
"$work/apps/Orlume.app/Contents/MacOS/Orlume" --background >"$work/bundle.out" 2>"$work/bundle.err"
status=$?
check '[ "$status" = 0 ]' "the old-named bundle's process ends with status 0"
check '[ -d "$work/apps/Orlume Games.app" ] && [ ! -e "$work/apps/Orlume.app" ]' "the bundle carries the display name"
relaunched=""
for _ in $(seq 100); do
  relaunched=$(pgrep -f -x "$work/apps/Orlume Games.app/Contents/MacOS/Orlume --background" | head -1)
  [ -n "$relaunched" ] && break
  sleep 0.1
done
check '[ -n "$relaunched" ]' "the renamed bundle's program runs with the same arguments"
[ -n "$relaunched" ] && pids+=("$relaunched")

[ "$failed" = 0 ] || cat "$work"/*.err
exit "$failed"
