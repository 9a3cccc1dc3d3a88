#!/usr/bin/env bash
# Ask Orlume in the real window against the stand-in daemon: the signed-in demo player opens the dock
# from the account menu, asks for a kind of game, sees the answer stream in with game cards from the
# demo catalogue, and opens one; then asks about the account, sees the account card with the
# daemon's balance and counts, and reports a reply. Screenshots of the answer, the opened game, the
# account card and the report dialog go to ORLUME_SHOTS when it names a folder.
#
#   assistant_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$here/page_session.sh"
source "$here/player_steps.sh"
shots=${ORLUME_SHOTS:-$work/shots}
holds() { [ "$(page_eval "$1")" = true ]; }
dock='[role=dialog][aria-label="Ask Orlume"]'
cards='[aria-label="Games for you"]'
# Types the question into the composer as the page's input handler sees typing.
compose() { page_type ".assistant-composer textarea" "$1"; }

start_app "$app"
check 'eventually 60 page_has "Account menu*"' "the page shows the signed-in demo player's account menu"
check 'account_menu "Ask Orlume"' "the account menu offers Ask Orlume, and the player chooses it"
check "eventually 20 page_has 'Close Ask Orlume' '$dock'" "the dock opens"
check 'eventually 20 grep -q "\"assistant\":{\"player_id\"" "$requests"' "the dock asks the daemon for the assistant's status"

check 'compose "a cosy puzzle"' "the player types a question"
check "eventually 20 page_click Send '$dock'" "the question is sent"
check "eventually 30 page_has 'View Lantern Circuit' '$cards'" "the answer streams in with game cards from the demo catalogue"
check "page_text_has '.assistant-reply .assistant-text' 'Lantern Circuit'" "the answer's text names the games"
check 'grep -q "\"assistant_turn\":{\"player_id\":\"player-demo\",\"turn\":{\"message\":\"a cosy puzzle\"" "$requests"' \
  "the daemon received the turn as the page sent it"
shot assistant-answer

check "page_click 'View Lantern Circuit' '$cards'" "a game card can be opened"
check 'eventually 20 holds "document.querySelector(\"main\")?.dataset.game === \"game_001\""' "the game's page is shown"
shot assistant-opened-game

compose "my sparks balance"
check "eventually 20 page_click Send '$dock'" "a question about the account is sent"
check "eventually 30 page_text_has '.assistant-account-balance' ' Sparks'" "the account card shows the daemon's Sparks balance"
check "eventually 20 page_text_has '.assistant-account' 'Saved'" "the account card counts the saved games"
check 'eventually 20 grep -q "\"saved_games\":{\"player_id\":\"player-demo\"" "$requests"' "the card read the saved games from the daemon"
shot assistant-account-card
check "page_click 'Report this reply' '$dock'" "the answered reply can be reported"
check 'eventually 20 holds "document.querySelector(\"dialog.report-dialog\")?.open === true"' "the report dialog opens"
shot assistant-report
page_eval '(() => { document.querySelector("dialog.report-dialog input[value=other]").click(); return true; })()' >/dev/null
check "eventually 20 page_click 'Send report' 'dialog.report-dialog'" "the report is sent with a reason"
check "eventually 20 page_text_has 'dialog.report-dialog [role=status]' 'moderators will review'" "the daemon acknowledges the report"
check 'grep -q "\"target\":{\"kind\":\"assistant_turn\",\"id\":\"qat_" "$requests"' "the daemon received the reply's turn as the reported target"

if [ "$failed" -ne 0 ]; then
  echo "--- app stderr"
  tail -20 "$work/app.err"
fi
exit "$failed"
