#!/usr/bin/env bash
# Ask Orlume in the real window against the stand-in daemon: the signed-in demo player opens the dock
# from the account menu, asks for a kind of game, sees the answer stream in with game cards from the
# demo catalogue, and opens one. Observed through WebKit's remote inspector (page_inspector.mjs) and
# the daemon's request log. With SHOTS set to a folder, screenshots of the answer and of the opened
# game page are kept there.
#
#   assistant_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_session.sh"
requests="$work/requests.log"
export ORLUME_STAND_IN_REQUEST_LOG="$requests"
inspector="127.0.0.1:$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); })')"
page_eval() { node --experimental-websocket --no-warnings "$here/page_inspector.mjs" "$inspector" eval "$1" 2>/dev/null; }
holds() { [ "$(page_eval "$1")" = true ]; }
shot() { if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS" && import -window root "$SHOTS/$1.png"; fi; }

WEBKIT_INSPECTOR_HTTP_SERVER="$inspector" "$app" >"$work/app.out" 2>"$work/app.err" &
pids+=($!)
check 'eventually 60 holds "document.querySelector(\".shell\")?.dataset.connection === \"connected\" && !!document.querySelector(\"[aria-label^=\\\"Account menu\\\"]\")"' \
  "the page connects with the demo player signed in"

page_eval 'document.querySelector("[aria-label^=\"Account menu\"]").click()' >/dev/null
check 'eventually 20 holds "[...document.querySelectorAll(\"[role=menuitem]\")].some((item) => item.textContent.trim() === \"Ask Orlume\")"' \
  "the account menu offers Ask Orlume"
page_eval '[...document.querySelectorAll("[role=menuitem]")].find((item) => item.textContent.trim() === "Ask Orlume").click()' >/dev/null
check 'eventually 20 holds "!!document.querySelector(\"[role=dialog][aria-label=\\\"Ask Orlume\\\"]\")"' "the dock opens"
check 'eventually 20 grep -q "\"assistant\":{\"player_id\"" "$requests"' "the dock asks the daemon for the assistant's status"

page_eval 'const box = document.querySelector(".assistant-composer textarea"); box.value = "a cosy puzzle"; box.dispatchEvent(new Event("input", { bubbles: true })); true' >/dev/null
check 'eventually 20 holds "!document.querySelector(\".assistant-composer button[type=submit]\").disabled"' "the question is ready to send"
page_eval 'document.querySelector(".assistant-composer").requestSubmit(); true' >/dev/null
check 'eventually 30 holds "!!document.querySelector(\".assistant-reply[data-state=streaming]\") || !!document.querySelector(\".assistant-reply[data-state=answered]\")"' \
  "the answer streams in"
check 'eventually 30 holds "!!document.querySelector(\"[aria-label=\\\"Games for you\\\"] [aria-label=\\\"View Lantern Circuit\\\"]\")"' \
  "the answer shows game cards from the demo catalogue"
check 'grep -q "\"assistant_turn\":{\"player_id\":\"player-demo\",\"turn\":{\"message\":\"a cosy puzzle\"" "$requests"' \
  "the daemon received the turn as the page sent it"
shot assistant-answer

page_eval 'document.querySelector("[aria-label=\"Games for you\"] [aria-label=\"View Lantern Circuit\"]").click(); true' >/dev/null
check 'eventually 20 holds "document.querySelector(\"main\")?.dataset.game === \"game-001\""' "a game card opens the game's page"
shot assistant-opened-game

if [ "$failed" -ne 0 ]; then
  echo "--- app stderr"
  tail -20 "$work/app.err"
fi
exit "$failed"
