#!/usr/bin/env bash
# The real program and its real page on an X display, observed from outside: the stand-in daemon's
# request log and WebKit's own remote inspector (page_inspector.mjs) show that the page connects and
# reaches "connected" with a library it can list; navigating "main" to another origin is refused; a
# window-manager close request hides "main" and the process lives on; a second launch with a deep
# link brings "main" forward, the page receives "desktop-link" and takes the link; a navigation within
# the page's own origin still goes ahead.
#
#   page_xvfb_test.sh ORLUME X_CLOSE_REQUEST     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
close_request=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$here/page_session.sh"

shown() { [ "$(main_state)" = IsViewable ]; }
hidden() { [ "$(main_state)" = IsUnMapped ]; }
links_heard() { [ "$(page_eval window.__orlumeInspectorLinks)" = "$1" ]; }
link_left() { [ "$(page_eval window.__orlumeInspectorLeft)" = '"null"' ]; }
# Each line of the request log is one request; the page's connect opens the main watch and four feeds.
connect_logged() {
  for kind in watch account_watch library_watch social_watch game_checkout_watch; do
    grep -q "\"command\":\"$kind\"" "$requests" 2>/dev/null || return 1
  done
}

start_app "$app"
check 'eventually 60 shown' "the main window is shown"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded from the application's own origin"
check 'shows_program_icon "$(main_window)"' "the main window shows the application's icon"

# The page's connect reaches the stand-in daemon: the main watch and its four subscriptions.
check 'eventually 60 connect_logged' "the page's connect opens the daemon's main watch and the four feeds"

# The page itself reaches "connected": every status message its bridge receives during a fresh load.
inspect reload-and-watch-status 60 >"$work/status.jsonl" 2>"$work/status.err"
# The web-game registry publishes itself beside them ("web_games"); only the connection's states count here.
states=$(node -e 'for (const l of require("fs").readFileSync(0, "utf8").split("\n")) if (l) console.log(JSON.parse(l).state)' \
  <"$work/status.jsonl" | grep -v '^web_games$' | tr '\n' ' ')
check '[[ "$states" == *"connecting connected"* ]]' "after a reload the page receives \"connecting\" then \"connected\" ($states)"
check '[[ "$states" != *disconnected* ]]' "the page is not disconnected"
# The page lists a library only when it belongs to the signed-in player and has items.
readable=$(node -e '
  for (const line of require("fs").readFileSync(0, "utf8").split("\n")) {
    if (!line) continue;
    const status = JSON.parse(line);
    if (status.state !== "connected") continue;
    const { account, library } = status;
    const ok = account.status === "signed_in" && library.playerId === account.player.userId &&
      library.items.length > 0 && library.items.every((item) => typeof item.gameId === "string" && typeof item.status === "string");
    console.log(ok ? "yes" : "no: " + JSON.stringify({ account, playerId: library.playerId, items: library.items.length }));
  }' <"$work/status.jsonl")
check '[ "$readable" = yes ]' "the demo library belongs to the signed-in demo player and has games ($readable)"

# Another origin: the navigation filter cancels it before any request leaves.
outside_port=$(free_port)
# Answers every request with a page and logs its path.
node -e 'require("http").createServer((request, response) => { console.log("GET " + request.url);
  response.end("<!doctype html><title>elsewhere</title>"); }).listen(Number(process.argv[1]), "127.0.0.1")' \
  "$outside_port" >"$work/http.log" 2>&1 &
pids+=($!)
check 'eventually 20 node -e "fetch(\"http://127.0.0.1:$outside_port/ready\").catch(() => process.exit(1))"' \
  "an outside origin serves pages"
page_eval 'window.__orlumeInspectorMarker = "same document"' >/dev/null
# A refused navigation leaves no trace to wait for: the bridge call that follows it shows it would
# have begun loading by then.
outcome=$(inspect navigate "http://127.0.0.1:$outside_port/elsewhere.html" 2>"$work/navigate.err")
check '[ "$outcome" = stayed ]' "a navigation of main to another origin is refused (${outcome:-no outcome})"
check 'page_at orlume://localhost/index.html' "the page stays at the application's own origin"
check '[ "$(page_eval window.__orlumeInspectorMarker)" = "\"same document\"" ]' "the page's document stays in place"
check '! grep -q "GET /elsewhere" "$work/http.log"' "no request reaches the other origin"

# A close request from the window manager hides the window; the application and its page live on.
window=$(main_window)
check '[ -n "$window" ] && "$close_request" "$window"' "main receives a window manager's close request"
check 'eventually 30 hidden' "the close request hides main"
check 'kill -0 "$app_pid"' "the application lives on"
check '[ "$(page_eval window.__orlumeInspectorMarker)" = "\"same document\"" ]' "the hidden page keeps running"

# A second launch with a deep link: the hidden window comes forward and the page hears of the link.
page_eval '__ORLUME__.listen("desktop-link", () => { window.__orlumeInspectorLinks = (window.__orlumeInspectorLinks || 0) + 1; }), true' >/dev/null
(cd "$work" && env -u WEBKIT_INSPECTOR_HTTP_SERVER "$app" "orlume-desktop://home" >"$work/second.out" 2>"$work/second.err")
status=$?
check '[ "$status" = 0 ]' "a second launch with a deep link hands over and exits 0"
check 'eventually 30 shown' "the first instance's main window comes forward"
check 'eventually 30 links_heard 1' "the page receives \"desktop-link\" once"
# The page's own listener ran before ours and took the link: what is left in the slot is nothing.
page_eval '__ORLUME__.invoke("desktop_take_link", {}).then((link) => { window.__orlumeInspectorLeft = JSON.stringify(link); }), true' >/dev/null
check 'eventually 30 link_left' "the page takes the link itself when it hears of it"

# Within the page's own origin a navigation goes ahead (the refusal above is the filter's, not a
# general failure to navigate).
page_eval "location.href = 'orlume://localhost/index.html?again'" >/dev/null
check 'eventually 30 page_at "orlume://localhost/index.html?again"' "a navigation within the application's own origin goes ahead"

[ "$failed" = 0 ] || cat "$work/app.err" "$work/status.err" "$work/navigate.err" "$work/second.err"
exit "$failed"
