#!/usr/bin/env bash
# A web game in the real program's GTK window, against the stand-in website's demo game page and the
# stand-in daemon, under a window manager, observed from outside: the window through the X server,
# both pages through WebKit's remote inspector, what reached the website through its request log.
# Play opens the game full screen; F11 and Escape change full screen and the game still hears its
# keys; windowed, it has no menu bar and Ctrl+Q is the game's, not the application's; window.open makes no window; navigating to another host or another game's path changes
# nothing; a download writes no file; Ctrl+W closes the window and "main" is shown.
#
#   web_game_xvfb_test.sh ORLUME WEBSITE CERT KEY SHOTS   (on an X display)
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../program/website_args.sh"
shots=$5
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/process_checks.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/sandbox_probe.sh"

game=game_003  # published for the web in the demo catalogue
title="Copper Harbor"
game_eval() { ORLUME_INSPECT_PAGE="$launch" page_eval "$1"; }

game_window() { xdotool search --name "^$title\$" 2>/dev/null | head -n 1; }
no_game_window() { [ -z "$(game_window)" ]; }
full_screen() { xprop -id "$(game_window)" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
windowed() { [ -n "$(game_window)" ] && ! full_screen; }
main_shown() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"Orlume Games": \("Orlume" "Orlume"\)/ {print $1; exit}')
  [ -n "$id" ] && window_info "$id" | grep -q 'Map State: IsViewable'
}
windows() { xwininfo -root -tree 2>/dev/null | grep -c '("Orlume" "Orlume")'; }
press() {  # press KEYS: to the game window, made active first as a player's click would
  local id
  id=$(game_window)
  [ -n "$id" ] || return 1
  xdotool windowactivate --sync "$id" >/dev/null 2>&1
  # Just out of full screen the window manager may still be handing the focus around.
  eventually 5 active_window_is "$id"
  xdotool key --clearmodifiers "$1"
}
active_window_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Plays from the page, as its "Play" button does; the answer lands in window.__played.
play() {
  page_eval "window.__played = undefined, __ORLUME__.invoke('desktop_play_web_game', {playerId: 'player-demo', gameId: '$game'}).then((r) => { window.__played = 'ok ' + JSON.stringify(r); }, (e) => { window.__played = 'err ' + e; }), true" >/dev/null
}
game_heard() { [ "$(game_eval "window.keysSeen.includes('$1')")" = true ]; }

check 'serve_website "$work/site.out" --request-log "$work/site.log"' "the stand-in website serves the demo game"
origin="https://localhost:$port"
launch="$origin/g/$game/"
start_window_manager
# What a sandboxed game must not reach: a descriptor the program's launcher left open, and another
# program's cache.
echo "the launcher's own" >"$work/inherited"
mkdir -p "$HOME/.cache/another-program"
echo "another program's" >"$HOME/.cache/another-program/cached"
exec 9<"$work/inherited"
start_app "$app"
exec 9<&-
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 grep -q "\"command\":\"account_watch\"" "$requests"' "the page watches the account"

play
check 'eventually_is 60 "\"ok null\"" page_eval window.__played' "play answers null ($(page_eval window.__played))"
check 'eventually_not 30 "" game_window' "a window titled \"$title\" opens"
check 'shows_program_icon "$(game_window)"' "the game's window shows the application's icon"
check 'eventually 30 full_screen' "it opens full screen"
# Full screen is the game's alone: its page fills the screen (no menu bar above it).
check 'eventually_is 30 "\"1600x1000\"" game_eval "innerWidth + \"x\" + innerHeight"' \
  "the game's page fills the screen ($(game_eval "innerWidth + \"x\" + innerHeight"))"
check 'eventually 30 grep -qx "/g/$game/" "$work/site.log"' "it loads the game's page from the website"
check 'eventually_is 30 "\"$launch\"" game_eval location.href' "the game's page is at its launch address"
check '[ "$(game_eval "typeof window.__ORLUME__")" = "\"object\"" ]' "the game window has the bridge"
check 'eventually_is 30 "\"object\"" game_eval "typeof window.keysSeen"' "the demo game runs"
shot web-game-full-screen

# From inside the sandbox of every web process, the game's (the newest) among them.
own_cache="$HOME/.cache/games.orlume.desktop"
for web in $(web_processes_of "$app_pid"); do
  check '! sandbox_sees "$web" "$HOME/.cache/another-program/cached"' "web process $web does not see another program's cache"
  check '! sandbox_writes "$web" "$HOME/.cache"' "web process $web writes nothing into the player's cache folder"
  check 'sandbox_sees "$web" "$own_cache"' "web process $web has the program's own cache folder"
done
check '[ "$(stat -c %a "$own_cache")" = 700 ]' "the program's own cache folder is private"
holders=$(descendants_holding "$app_pid" "$work/inherited" | tr '\n' ' ')
check '[ -z "$holders" ]' "no process the program started holds what its launcher left open ($holders)"
game_web=$(web_processes_of "$app_pid" | sort -n | tail -1)
echo "     from inside the game's sandbox on X11: $(sandbox_x11_reach "$game_web")"
check 'grep -rqs web_content_reaches_x11 "$XDG_DATA_HOME"' "the diagnostics log says what web processes reach on X11"

# What the window refuses: new windows, other hosts, other games' paths, downloads.
before=$(windows)
game_eval "window.open('/g/$game/popup', '_blank'), true" >/dev/null
for target in "https://127.0.0.1:$port/g/$game/elsewhere" "$origin/g/game_004/" "$origin/auth/native-challenge?nonce=x"; do
  outcome=$(ORLUME_INSPECT_PAGE="$launch" inspect navigate "$target" 2>"$work/navigate.err")
  check '[ "$outcome" = stayed ]' "a navigation to $target is refused (${outcome:-no outcome})"
done
game_eval "const a = document.createElement('a'); a.href = '/download'; a.download = 'game-save.bin'; document.body.appendChild(a); a.click(), true" >/dev/null
# The game answers through the bridge after each of them: the window is still at its page.
check 'eventually_is 30 "\"$launch\"" game_eval location.href' "the game's page stays at its launch address"
check '[ "$(windows)" -le "$before" ]' "window.open made no window"
check '! grep -q -e "^/g/$game/popup" -e "^/g/game_004/" -e "^/auth/" -e "elsewhere" "$work/site.log"' \
  "neither the popup nor the navigations reached the website"
check '[ -z "$(find "$HOME" -name "game-save.bin*" 2>/dev/null)" ]' "the download wrote no file"
# Within the game's own path a navigation goes ahead: the refusals above are the rule's.
outcome=$(ORLUME_INSPECT_PAGE="$launch" inspect navigate "${launch}?level=2" 2>"$work/navigate.err")
check '[ "$outcome" = left ]' "a navigation within the game's path goes ahead (${outcome:-no outcome})"
check 'eventually_is 30 "\"${launch}?level=2\"" game_eval location.href' "the game's page is at its next level"
check 'eventually_is 30 "\"object\"" game_eval "typeof window.keysSeen"' "the demo game runs there too"

# The window's keys, and the game still hears each one.
press F11
check 'eventually 30 windowed' "F11 leaves full screen"
check 'eventually 10 game_heard F11' "the game hears F11 too"
# The window is the game's: no menu bar above its page, and the application's shortcuts are not its.
window_height() { window_info "$(game_window)" 2>/dev/null | awk '/Height:/ {print $2}'; }
check 'eventually_is 30 "$(window_height)" game_eval innerHeight' \
  "windowed, the game's page fills its window: no menu bar ($(game_eval innerHeight) of $(window_height))"
press ctrl+q
check 'eventually 10 game_heard q' "Ctrl+Q reaches the game"
check 'kill -0 "$app_pid" && [ -n "$(game_window)" ] && [ "$(windows)" -ge 2 ]' \
  "the application keeps running with the game's window open"
shot web-game-windowed
press F11
check 'eventually 30 full_screen' "F11 again goes full screen"
press Escape
check 'eventually 30 windowed' "Escape leaves full screen"
check 'eventually 10 game_heard Escape' "the game hears Escape too"
press ctrl+w
check 'eventually 30 no_game_window' "Ctrl+W closes the game window"
check 'eventually 30 main_shown' "main is shown"
check 'kill -0 "$app_pid"' "the application lives on"
# The registry lets the same game open again.
play
check 'eventually_not 60 "" game_window' "the game opens again after its window closed"

[ "$failed" = 0 ] || cat "$work/app.err" "$work/navigate.err"
exit "$failed"
