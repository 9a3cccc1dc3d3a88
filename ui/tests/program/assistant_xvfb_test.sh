#!/usr/bin/env bash
# Ask Orlume in the real window against the stand-in daemon: the signed-in demo player opens the dock
# from the account menu, asks for a kind of game, sees the answer stream in with game cards from the
# demo catalogue, and opens one. Screenshots of the answer and of the opened game go to ORLUME_SHOTS
# when it names a folder.
#
#   assistant_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_session.sh"
source "$here/page_session.sh"
shots=${ORLUME_SHOTS:-$work/shots}
holds() { [ "$(page_eval "$1")" = true ]; }
dock='[role=dialog][aria-label="Ask Orlume"]'
cards='[aria-label="Games for you"]'

start_app "$app"
check 'eventually 60 page_has "Account menu*"' "the page shows the signed-in demo player's account menu"
page_click "Account menu*" >/dev/null
check 'eventually 20 holds "[...document.querySelectorAll(\"[role=menuitem]\")].some((item) => item.textContent.trim() === \"Ask Orlume\")"' \
  "the account menu offers Ask Orlume"
page_eval '[...document.querySelectorAll("[role=menuitem]")].find((item) => item.textContent.trim() === "Ask Orlume").click()' >/dev/null
check "eventually 20 page_has 'Close Ask Orlume' '$dock'" "the dock opens"
check 'eventually 20 grep -q "\"assistant\":{\"player_id\"" "$requests"' "the dock asks the daemon for the assistant's status"

page_eval 'const box = document.querySelector(".assistant-composer textarea"); box.value = "a cosy puzzle"; box.dispatchEvent(new Event("input", { bubbles: true })); true' >/dev/null
check "eventually 20 page_click Send '$dock'" "the question is sent"
check "eventually 30 page_has 'View Lantern Circuit' '$cards'" "the answer streams in with game cards from the demo catalogue"
check "page_text_has '.assistant-reply .assistant-text' 'Lantern Circuit'" "the answer's text names the games"
check 'grep -q "\"assistant_turn\":{\"player_id\":\"player-demo\",\"turn\":{\"message\":\"a cosy puzzle\"" "$requests"' \
  "the daemon received the turn as the page sent it"
shot assistant-answer

check "page_click 'View Lantern Circuit' '$cards'" "a game card can be opened"
check 'eventually 20 holds "document.querySelector(\"main\")?.dataset.game === \"game-001\""' "the game's page is shown"
shot assistant-opened-game

if [ "$failed" -ne 0 ]; then
  echo "--- app stderr"
  tail -20 "$work/app.err"
fi
exit "$failed"
