#!/usr/bin/env bash
# An item bought inside a running game, through the whole program as a player does it, against the
# stand-in daemon's demo world under openbox: the demo game played from the library page, its B key
# pressed, the checkout presenter's panel over the game (and hidden while the main window is in
# front), a confirm pressed before the panel is armed refused and one pressed after it accepted, the
# purchase completing (the page's sparks page shows the lower balance), and killing the game ending
# the presenter with status 0. Observed from outside: the main page through WebKit's remote
# inspector, the panel through the X server and the screen's pixels, the daemon's request log, and
# the presenter's exit status recorded by the staged bundle. Screenshots of each step go to SHOTS.
#
#   ingame_purchase_xvfb_test.sh ORLUME SHOTS   (on an X display)
set -uo pipefail
shots=$2
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$(dirname "$(realpath "$0")")/ingame_steps.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/process_checks.sh"
app=$(ingame_stage_app "$1")

title="Lantern Circuit"  # installed in the demo library
# The demo world's social moments bring the main window forward (the last, at 70 s, with a game's
# sheet for inviting friends), which would cover the panel mid-purchase: here they wait for hours.
cp -r "$(dirname "$(realpath "$0")")/../../../stand-in-daemon/data" "$work/demo-data"
node -e 'const fs = require("fs"); const file = process.argv[1];
  fs.writeFileSync(file, JSON.stringify({ ...JSON.parse(fs.readFileSync(file)), moment_second_ms: 600000 }));' \
  "$work/demo-data/social.json"
export ORLUME_STAND_IN_DEMO_DATA="$work/demo-data"
start_window_manager
# Started holding a descriptor it did not open, as a careless launcher might leave one.
inherited="$work/inherited"
: >"$inherited"
start_app "$app" 9<>"$inherited"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'web_processes_apart "$app_pid"' "the main page's web process runs in namespaces of its own"
# A folder inside a private one is out of others' reach, so the search stops at each private folder
# (WebKit makes its own subfolders 0755 inside the private data and cache folders).
open_folders() { find "$XDG_DATA_HOME" -mindepth 1 -type d \( -perm 700 -prune -o -print \); }
check '[ -d "$(find "$XDG_DATA_HOME" -type d -name webview | head -1)" ] && [ -z "$(open_folders)" ]' \
  "every folder the program made, the web view's data and cache among them, is its owner's alone"
open_folders | sed 's/^/     not private: /'
# The program starts its daemon as the page connects.
daemon_started() { daemon_pid=$(program_below "$app_pid" orlume-desktop-daemon); }
check 'eventually 30 daemon_started && ! holds_file "$daemon_pid" "$inherited"' "the daemon holds none of the program's descriptors"
check 'eventually 60 grep -q "\"command\":\"game_checkout_watch\"" "$requests"' "the program follows the in-game purchases"

check 'ingame_play "$title"' "the player plays $title from its library card and its window appears"
check 'ingame_buy' "the player brings the game to the front and presses B"
check 'eventually 60 panel_shown' "the presenter's panel appears over the game"
check 'eventually 60 panel_settled' "at the height its page asks for"
presenter_pid=$(program_below "$app_pid" orlume-checkout-presenter)
check '[ -n "$presenter_pid" ] && ! holds_file "$presenter_pid" "$inherited"' "the presenter holds none of the program's descriptors"
check 'web_processes_apart "$presenter_pid"' "the presenter's web process runs in namespaces of its own"
echo "     the panel: ${panel_width}x$panel_height at $panel_x,$panel_y"
check '! confirm_enabled' "its confirm is not armed while the game has the focus"
shot ingame-panel

main=$(main_window)
xdotool windowactivate --sync "$main" 2>/dev/null
check 'eventually 30 panel_hidden' "the panel hides while the main window is in front"
shot ingame-main-window
xdotool windowactivate --sync "$game_window" 2>/dev/null
check 'eventually 30 panel_shown' "the panel comes back with the game"

# The first press gives the panel the focus and lands on the confirm before the panel is armed.
check 'eventually 30 panel_settled && panel_press_confirm' "the player presses confirm at once"
check 'eventually 30 panel_focused' "the press gives the panel the focus"
check 'eventually 30 confirm_enabled' "the confirm is armed once the panel has held the focus"
shot ingame-armed
check '[ "$(confirms_sent)" = 0 ]' "the confirm pressed before that reached nobody"
check 'panel_press_confirm' "the player presses confirm again"
check 'eventually_is 30 1 confirms_sent' "that confirm reaches the daemon, once"
check 'eventually 30 presenter_text_has "Purchase complete"' "the panel says the purchase is complete"
shot ingame-purchased

# The player looks at the balance on the sparks page.
sparks_balance_is() { page_click "Refresh Sparks" .sparks-balance && page_text_has ".sparks-balance .sparks-amount" "$1"; }
xdotool windowactivate --sync "$main" 2>/dev/null
check 'eventually 30 page_click "Sparks*" .header-actions' "the player opens the sparks page from the header"
check 'eventually 30 sparks_balance_is "235 Sparks"' "the balance is 15 Sparks lower: 235 Sparks"
shot ingame-balance

game_pid=$(xdotool getwindowpid "$game_window" 2>/dev/null)
check '[ -n "$game_pid" ] && kill -9 "$game_pid"' "the game is killed"
check 'eventually 60 presenter_ended_with 0' "the presenter ends with status 0"
check 'eventually_is 30 "" panel_window' "and its panel is gone"

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
