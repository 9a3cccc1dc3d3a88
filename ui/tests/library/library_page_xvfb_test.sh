#!/usr/bin/env bash
# The library driven through the real program's page as a player drives it, against the stand-in
# daemon's demo library, observed from outside (the page through WebKit's remote inspector, the demo
# game's window through the X server): install a game from its library card, follow its download row
# to ready, play it from the row (the demo game's window appears and the row says the game runs),
# close the game's window (the row offers play again and the game's page counts the play), uninstall
# it from the game's page. Screenshots of each step go to SHOTS.
#
#   library_page_xvfb_test.sh ORLUME X_CLOSE_REQUEST SHOTS   (on an X display)
set -uo pipefail
app=$(realpath "$1")
close_request=$(realpath "$2")
shots=$3
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$programs/player_steps.sh"

title="Sunken Garden"  # owned and not installed in the demo library
card=".library-card"
row=".library-download-list .library-download-row"
row_has() { page_has "$1" "$row" "$title"; }

start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 grep -q "\"command\":\"library_watch\"" "$requests"' "the page watches the library"

check 'eventually 30 nav_click Library' "the player opens the library"
check 'eventually 30 page_click Install "$card" "$title"' "the player presses Install on $title's card"
# The row's state texts as the page shows them, kept in the page from now on. An observer records
# each change before the page runs anything else, so a probe that sees the row ready also finds
# "Complete" recorded (a timer could run after it), and a state shown for a moment is not missed.
page_eval "window.__rowStates = [], new MutationObserver(() => {
  const row = [...document.querySelectorAll('$row')].find((r) => r.textContent.includes('$title'));
  const state = row?.querySelector('.library-download-state')?.textContent ?? null;
  if (state && window.__rowStates.at(-1) !== state) window.__rowStates.push(state);
}).observe(document.body, { childList: true, subtree: true, characterData: true }), true" >/dev/null
check 'eventually 30 page_click "Downloads*"' "the player opens the downloads"
check 'eventually 60 page_has "Pause $title"' "$title's row appears with its download under way"
shot library-downloading
check 'eventually 120 row_has Play' "the row comes to ready and offers Play"
states=$(page_eval 'window.__rowStates.join(", ")')
check '[[ "$states" == *Downloading*Complete* ]]' "the row went through Downloading to Complete ($states)"
shot library-ready

check 'row_has Play && page_click Play "$row" "$title"' "the player presses Play in the row"
check 'eventually 60 game_running "$title"' "the demo game's window appears"
check 'eventually 60 row_has "Stop game"' "the row shows the game running"
shot library-playing

check 'close_game_window "$close_request" "$title"' "the player closes the game's window"
check 'eventually 60 game_ended "$title"' "the game's window has gone"
check 'eventually 60 row_has Play' "the row offers Play again"

check 'nav_click Library && eventually 30 page_click "View $title" "$card" "$title"' \
  "the player opens the game's page from the library"
check 'eventually_not 30 null page_text .library-item-meta' "the game's page shows the play ($(page_text .library-item-meta))"
shot library-played
check 'eventually 30 page_click Uninstall .manage-section' "the player presses Uninstall"
check 'eventually 30 page_click Uninstall dialog' "and confirms it"
check 'eventually 60 page_has "Install game"' "the game's page offers to install it again"
check '! page_has Uninstall .manage-section' "and no uninstall"
shot library-uninstalled

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
