#!/usr/bin/env bash
# Start-up of Orlume against the floor (a bare WebKitGTK program showing the same page), in one run
# on one X display: time from process start to the first paint of the page, seen from outside as
# the first screen on which the page's header text is drawn (the window's top-left corner holds
# more than one colour: an empty screen, or a window whose page has not painted yet, holds one);
# polled, so the figures carry the poll's step of about 80 ms. For Orlume, also the time from
# "connected" (the page's first front-page request in the stand-in daemon's request log, which the
# page sends once connected) to the home page drawn with artwork (the hero's middle holds the many
# colours of an image, not the few of a placeholder). Then the private (anonymous) resident memory
# of the program and of its web content process 10 s after start, with the home page showing, and
# the stripped program's size.
#
#   bench/startup.sh BUILD_DIR [RUNS]
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../tests/support/process_checks.sh"
build=$(realpath "$1")
runs=${2:-3}
app="$build/bin/Orlume"
floor="$build/bin/orlume-startup-floor"
dist="$build/ui/frontend-dist"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# The program starts the stand-in daemon of its build tree, which logs each request here.
export ORLUME_STAND_IN_REQUEST_LOG="$work/requests.log"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Both programs put an undecorated window at the screen's origin; the page's header starts there.
header_drawn() { [ "$(import -window root -crop 240x48+0+0 +repage -format %k info:- 2>/dev/null)" -gt 1 ] 2>/dev/null; }
colours_at() { import -window root -crop "$1" +repage -format %k info:- 2>/dev/null || echo 0; }
art_drawn() { [ "$(colours_at 200x60+620+260)" -gt 20 ] 2>/dev/null; }
connected() { grep -q '"front_page"' "$work/requests.log" 2>/dev/null; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
anon_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
# The program's web content process, the largest when there are several; "nan" when there is none.
# In the sandbox it runs under bubblewrap, a grandchild or deeper.
web_anon_kb() {
  local process largest=0 kb
  for process in $(web_processes_of "$1"); do
    kb=$(anon_kb "$process")
    [ "${kb:-0}" -gt "$largest" ] && largest=$kb
  done
  if [ "$largest" -gt 0 ]; then echo "$largest"; else echo nan; fi
}

# One launch: prints "paint_ms app_anon_kb web_anon_kb connected_to_art_ms".
measure() {
  local start pid paint="" linked="" art=""
  : >"$work/requests.log"
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 400); do
    if header_drawn; then paint=$(($(now_ms) - start)); break; fi
  done
  # The floor has no daemon: nothing connects there.
  while [ "$1" = "$app" ] && [ -z "$art" ] && [ $(($(now_ms) - start)) -lt 10000 ]; do
    [ -z "$linked" ] && connected && linked=$(now_ms)
    [ -n "$linked" ] && art_drawn && art=$(($(now_ms) - linked))
  done
  sleep $((10 - (($(now_ms) - start) / 1000) > 0 ? 10 - (($(now_ms) - start) / 1000) : 0))
  echo "${paint:-nan} $(anon_kb "$pid") $(web_anon_kb "$pid") ${art:-nan}"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -rf "${XDG_RUNTIME_DIR:?}"/*
  sleep 1
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for who in app floor; do
  : >"$work/$who"
  for _ in $(seq "$runs"); do
    if [ "$who" = app ]; then measure "$app" >>"$work/$who"; else measure "$floor" "$dist" >>"$work/$who"; fi
  done
done
for column in 1 2 3 4; do
  declare "app_$column=$(cut -d' ' -f$column "$work/app" | median)"
  declare "floor_$column=$(cut -d' ' -f$column "$work/floor" | median)"
done
strip -o "$work/Orlume.stripped" "$app"
size=$(stat -c %s "$work/Orlume.stripped")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }
printf '%-40s %12s %12s %8s\n' "start-up (median of $runs)" Orlume floor ratio
printf '%-40s %12s %12s %8s   goal <= 1.50\n' "first paint (ms)" "$app_1" "$floor_1" "$(ratio "$app_1" "$floor_1")"
printf '%-40s %12s %12s %8s   goal <= 1.30 and < 46080 kB\n' "program anonymous memory at 10 s (kB)" "$app_2" "$floor_2" \
  "$(ratio "$app_2" "$floor_2")"
printf '%-40s %12s %12s %8s\n' "connected to home drawn with art (ms)" "$app_4" "-" "-"
printf '%-40s %12s %12s %8s   goal <= 2.00, home showing\n' "web process anonymous memory (kB)" "$app_3" "$floor_3" \
  "$(ratio "$app_3" "$floor_3")"
printf '%-40s %12s %12s %8s   goal < 10485760\n' "stripped program (bytes)" "$size" "-" "-"
