#!/usr/bin/env bash
# The built presenter on an X display with openbox (an EWMH window manager), over a stand-in game
# window, its page loaded from a staged bundle tree. (Xvfb offers one monitor: the choice among
# several is the core's, tested there.)
# Observed from outside only: its standard output, the window tree and the pointer.
#   - it writes "ready" once its page is up; after a snapshot line its panel appears, centred on the
#     work area of the game's monitor (a screenshot is kept when SCREENSHOT is given);
#   - it hides while another window is active and comes back with the game, and a moment with no
#     active window does not hide it;
#   - a confirm clicked at once is not written out; clicked again after the arming delay it is;
#   - its page reaches nothing on the network (a loopback server sees no request), its navigations
#     stay inside the page folder and no frame but the main one loads anything (seen through WebKit's
#     remote inspector);
#   - its content filter's folder is gone once the filter is loaded, so a presenter killed from then
#     on (as the application ends it) leaves nothing in the temporary folder;
#   - started as in a Wayland session, it keeps to X11;
#   - it ends with status 0 when the game ends, when its input ends, and when its web process dies;
#   - over the demo game put in full screen, its panel stands in front of the game (kept as
#     SCREENSHOT's name with "-full-screen" before ".png");
#   - its web process runs in WebKit's sandbox, in namespaces other than its own.
#
#   presenter_xvfb_test.sh PRESENTER GAME_WINDOW DEMO_GAME SET_ACTIVE_WINDOW FRONTEND_DIST [SCREENSHOT]
#                                                                      (on an X display)
set -uo pipefail
presenter=$(realpath "$1")
game_window=$(realpath "$2")
demo_game=$(realpath "$3")
set_active_window=$(realpath "$4")
dist=$(realpath "$5")
screenshot=${6:-}
# The private folders, `check` and `eventually` of the application's own window tests.
source "$(dirname "$(realpath "$0")")/../../tests/support/xvfb_session.sh"
# The panel found, read and pressed from outside, as the application's in-game purchase test does.
source "$(dirname "$(realpath "$0")")/panel_steps.sh"
# Its web processes, found below it.
source "$(dirname "$(realpath "$0")")/../../tests/support/process_checks.sh"
export XDG_CACHE_HOME="$work/cache"
# Its temporary files, where the test sees them: the content filter's folder goes once it is loaded.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# openbox puts no panel on the screen, so the work area is the whole screen.
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
eventually 20 wm_running || { echo "FAIL openbox did not start"; exit 1; }

# The bundle's page folder, as the application passes it.
assets="$work/Orlume Games.app/Contents/Resources/checkout-frontend"
mkdir -p "$assets"
cp "$dist"/checkout* "$assets/"
# A page inside the folder that tells its parent it was loaded into a frame.
echo '<!doctype html><script>parent.postMessage("frame loaded", "*")</script>' >"$assets/frame.html"

window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }
"$game_window" "Lantern Keep" 900 100 600 500 &
game=$!
pids+=($game)
"$game_window" "Another program" 100 600 300 200 &
other=$!
pids+=($other)
eventually 60 window_of "$game" >/dev/null || { echo "FAIL the game window did not appear"; exit 1; }
eventually 60 window_of "$other" >/dev/null
game_id=$(window_of "$game")
other_id=$(window_of "$other")
xdotool windowactivate --sync "$game_id" 2>/dev/null

# One presenter over a game: `start NAME [GAME_PID]` (the stand-in game window's by default) leaves
# its pid in presenter_pid and its input open on fd 3.
free_port() {
  node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); })'
}
presenter_inspector="127.0.0.1:$(free_port)"
# Each presenter starts as a Wayland session starts it (GDK_BACKEND unset, WAYLAND_DISPLAY set), on a
# socket whose compositor never answers: it keeps to X11 (XWayland in a real session), where its panel
# can stand over the game; gone to Wayland, it would wait on this socket for ever.
python3 -c 'import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    held.append(server.accept()[0])' "$XDG_RUNTIME_DIR/wayland-silent" &
pids+=($!)
eventually 10 test -S "$XDG_RUNTIME_DIR/wayland-silent" || { echo "FAIL no Wayland socket"; exit 1; }
start() {
  mkfifo "$work/$1.in"
  WEBKIT_INSPECTOR_HTTP_SERVER="$presenter_inspector" env -u GDK_BACKEND WAYLAND_DISPLAY=wayland-silent \
    "$presenter" "$assets" "${2:-$game}" <"$work/$1.in" >"$work/$1.out" 2>/dev/null &
  presenter_pid=$!
  panel_pid=$presenter_pid
  pids+=($presenter_pid)
  exec 3>"$work/$1.in"
}
said_ready() { grep -qx '{"kind":"ready"}' "$work/$1.out"; }
snapshot='{"checkout":{"prompt":{"balance":5000,"decided":false,"errorCode":null,"expiresAt":"2030-01-01T00:00:00Z","gameId":"lantern-keep","gameName":"Lantern Keep","gamePid":1,"id":"prompt-1","lines":[{"lineSparks":1200,"name":"Gem pack","quantity":1,"unitSparks":1200}],"playerId":"player-1","problem":null,"requestId":"request-1","state":"awaiting_approval","totalSparks":1200,"version":2},"revision":3},"epoch":7,"kind":"snapshot","spending":"allowed"}'
geometry() { panel_geometry && echo "$panel_x $panel_y $panel_width $panel_height"; }
ended_with() {
  local status
  for _ in $(seq 100); do
    if ! kill -0 "$presenter_pid" 2>/dev/null; then
      wait "$presenter_pid"
      status=$?
      [ "$status" = "$1" ]
      return
    fi
    sleep 0.2
  done
  return 1
}

start main
check 'eventually 60 said_ready main' 'the presenter writes "ready" once its page is up'
check '[ -z "$(ls -A "$TMPDIR")" ]' 'its content filter loaded, nothing of it is left in the temporary folder (nor once it is killed)'
check 'web_processes_apart "$presenter_pid"' "the page's web process runs in namespaces of its own"
check 'panel_hidden || [ -z "$(panel_window)" ]' 'the panel stays hidden before the first snapshot has been shown'
echo "$snapshot" >&3
check 'eventually 20 panel_shown' 'after a snapshot the panel appears while the game is frontmost'
check 'shows_program_icon "$(panel_window)"' "the panel shows the application's icon"
# Centred on the game's monitor: 446 wide, its middle at the screen's middle.
centred() {
  read -r x y width height <<<"$(geometry)"
  [ "$width" = 446 ] && [ "$x" = $((800 - 223)) ] && [ $((y + height / 2)) -ge 499 ] && [ $((y + height / 2)) -le 501 ]
}
x='' y='' width='' height=''
eventually 10 centred
check centred "the panel is 446 wide, centred on the game's monitor (at $x,$y, ${width}x$height)"
[ -n "$screenshot" ] && import -window root "$screenshot"
check '[ "$(xdotool getactivewindow)" = "$game_id" ]' 'showing the panel leaves the game active'

# The panel's map changes as seen by the X server, from a moment when it is shown over the game.
xev -id "$(panel_window)" -event structure -event property >"$work/panel.events" 2>&1 &
pids+=($!)
listening() {
  xprop -id "$(panel_window)" -f _ORLUME_TEST_MARK 8s -set _ORLUME_TEST_MARK listening
  grep -q _ORLUME_TEST_MARK "$work/panel.events"
}
eventually 30 listening
"$set_active_window" 0
"$set_active_window" "$game_id"
xdotool windowactivate --sync "$other_id" 2>/dev/null
check 'eventually 20 panel_hidden' 'the panel hides while another window is active'
check '[ "$(grep -c "^UnmapNotify" "$work/panel.events")" = 1 ]' \
  'a moment with no active window, as in a hand-over of the focus, did not hide it before'
xdotool windowactivate --sync "$game_id" 2>/dev/null
check 'eventually 20 panel_shown' 'the panel comes back with the game'

# The first press gives the panel the focus and lands on the confirm at once, before the arming
# delay. Each step waits for what it needs: the panel at the height its page asked for, so the button
# is where the page draws it; the focus; the page's own arming, which starts with the focus, as the
# presenter's does.
confirms() { grep -c '"kind":"confirm"' "$work/main.out"; }
check 'eventually 30 panel_settled && panel_press_confirm' 'the player presses confirm on the panel'
check 'eventually 30 panel_focused' 'a click gives the panel the focus'
check 'eventually 30 confirm_enabled' 'the page arms its confirm once the panel has held the focus'
check '[ "$(confirms)" = 0 ]' 'a confirm pressed at once is not written out'
check 'panel_press_confirm' 'the player presses confirm again'
check 'eventually_is 30 1 confirms' 'a confirm pressed after the arming delay is written out once'
echo "     confirms written: $(confirms)"
grep '"kind":"action"' "$work/main.out" | head -1 | sed 's/^/     /'

# A server on the loopback address that logs every request it gets.
node -e 'require("http").createServer((request, response) => { console.log("GET " + request.url);
  response.end("reached"); }).listen(0, "127.0.0.1", function () { console.error(this.address().port); })' \
  >"$work/server.log" 2>"$work/server.port" &
pids+=($!)
eventually 20 test -s "$work/server.port"
outside=$(head -1 "$work/server.port")
check '[ "$(presenter_eval "fetch(\"http://127.0.0.1:$outside/fetch\").then(() => \"reached\", () => \"blocked\")")" = "\"blocked\"" ]' \
  'a fetch to a loopback http address is blocked'
check '[ "$(presenter_eval "new Promise((done) => { try { const s = new WebSocket(\"ws://127.0.0.1:$outside/socket\"); s.onopen = () => done(\"open\"); s.onerror = () => done(\"blocked\"); } catch { done(\"blocked\"); } })")" = "\"blocked\"" ]' \
  'a WebSocket to a loopback address is blocked'
presenter_eval "void (location.href = \"http://127.0.0.1:$outside/navigate\")" >/dev/null
presenter_eval 'void (location.href = "file:///etc/hostname")' >/dev/null
check 'presenter_eval "location.pathname" | grep -q "checkout-frontend/checkout.html\"$"' \
  'navigations to the network and to files outside the page folder are cancelled'
check '[ "$(presenter_eval "String(window.open(\"checkout.html\"))")" = "\"null\"" ]' 'the page opens no new window'
# Only the main frame navigates: a frame loads nothing, not even a file inside the folder, whether
# made with its address or sent there afterwards.
framed() {
  presenter_eval "new Promise((done) => { addEventListener('message', (e) => done(String(e.data)));
    const f = document.createElement('iframe'); $1; document.body.appendChild(f); $2;
    setTimeout(() => done('nothing'), 3000); })"
}
check '[ "$(framed "f.src = \"frame.html\"" "")" = "\"nothing\"" ]' 'a frame made with the address of a file inside the folder loads nothing'
check '[ "$(framed "" "f.contentWindow.location.href = new URL(\"frame.html\", location.href).href")" = "\"nothing\"" ]' \
  'a frame sent to a file inside the folder afterwards loads nothing'
check '[ ! -s "$work/server.log" ]' 'the loopback server saw no request'

kill "$game"
check 'ended_with 0' 'the presenter ends with status 0 when the game ends'

"$game_window" "Lantern Keep" 900 100 600 500 &
game=$!
pids+=($game)
eventually 20 window_of "$game" >/dev/null
start closed
eventually 60 said_ready closed
exec 3>&-
check 'ended_with 0' 'the presenter ends with status 0 when its input ends'

start crashed
eventually 60 said_ready crashed
web=$(web_processes_of "$presenter_pid" | head -1)
check '[ -n "$web" ] && kill -9 "$web"' 'the page has a web process of its own'
check 'ended_with 0' 'the presenter ends with status 0 when its web process dies'

# Over a full-screen game: the window manager stacks a full-screen window above every window kept
# above, so only the panel's being the game's transient puts it in front.
"$demo_game" --title "Lantern Keep" &
full=$!
pids+=($full)
eventually 60 window_of "$full" >/dev/null || { echo "FAIL the demo game did not appear"; exit 1; }
full_id=$(window_of "$full")
xdotool windowactivate --sync "$full_id" 2>/dev/null
full_screen() { xprop -id "$full_id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
xdotool key --clearmodifiers F11
check 'eventually 20 full_screen' 'the demo game goes full screen on F11'
# Bottom to top, in decimal as xdotool names windows.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,/ /g' | xargs -n 1 printf '%d\n'; }
position() { stacking | grep -nx "$1" | cut -d: -f1; }
in_front() { local p g; p=$(position "$(panel_window)"); g=$(position "$full_id"); [ -n "$p" ] && [ -n "$g" ] && [ "$p" -gt "$g" ]; }
start full "$full"
eventually 60 said_ready full
echo "$snapshot" >&3
check 'eventually 20 panel_shown' 'over the full-screen game, the panel appears'
check 'eventually 20 in_front' 'the panel stands in front of the full-screen game'
echo "     stacking, bottom to top: $(stacking | tr '\n' ' ')(panel $(panel_window), game $full_id)"
[ -n "$screenshot" ] && import -window root "${screenshot%.png}-full-screen.png"
check 'full_screen && [ "$(xdotool getactivewindow)" = "$full_id" ]' 'the game stays full screen and active'
kill "$full"
check 'ended_with 0' 'the presenter ends with status 0 when the full-screen game ends'
exit $failed
