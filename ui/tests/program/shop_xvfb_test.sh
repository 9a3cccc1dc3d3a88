#!/usr/bin/env bash
# The item shop in the real program on an X display against the stand-in daemon, driven and observed
# from outside through WebKit's remote inspector: from the shop page to a game's shop, a bundle bought
# with sparks lowers the wallet's balance, its items show as owned, and the next bundle's price leaves
# them out. Screenshots of the steps go to SHOTS when it is given.
#
#   shop_xvfb_test.sh ORLUME [SHOTS]     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$here/page_session.sh"
shots=${2:-$work/shots}

balance() {
  page_await '__ORLUME__.invoke("desktop_sparks", { playerId: "player-demo", action: { kind: "read" } }).then((s) => s.balance.amount)'
}
sent() { grep -c "\"item_purchase\".*\"kind\":\"$1\"" "$requests" 2>/dev/null; }

start_app "$app"
check 'eventually 60 nav_click Shop' "the header's Shop opens the shop page"
check 'eventually 30 page_text_has .shop-page "Lantern Circuit"' "the shop lists the demo games' items by game"
before=$(balance)
check '[ "$before" = 250 ]' "the demo wallet holds 250 sparks ($before)"
shot 1-shop
check 'eventually 30 page_click "Open game" .shop-group "Lantern Circuit"' "a game's group opens its game page"
check 'eventually 30 page_click "Browse all" .shop-content-rail' "the game page's rail opens the game's shop"
check 'eventually 30 page_text_has "[data-bundle=lc-keeper-kit]" "You own 1 of 3"' "a bundle holding the owned lens says so"
shot 2-game-shop
check 'eventually 30 page_click "Buy Night Shift for 200 Sparks"' "the Night Shift bundle is bought at once"
check 'eventually 30 page_click "Buy for 200 Sparks" .shop-item-detail' "its quote awaits approval and is accepted"
shot 3-approved
check 'eventually 30 page_text_has .shop-item-detail "Purchase complete"' "the pending purchase completes on the next check"
shot 4-complete
check '[ "$(sent review_bundle)" = 1 ] && [ "$(sent accept)" = 1 ]' "the daemon received one review and one accept"
after=$(balance)
check '[ "$after" = 50 ]' "the balance is lower by the bundle's price ($before -> $after)"
check 'eventually 30 page_click Done .shop-item-detail' "Done finishes the purchase"
check 'eventually 30 page_text_has "[data-item=lc-night-palette]" Owned' "the bundle's items show as owned"
check 'eventually 30 page_text_has "[data-bundle=lc-midnight-keeper]" "You own 2 of 3"' "the next bundle counts them as owned"
check 'eventually 30 page_text_has "[data-bundle=lc-midnight-keeper]" "268 Sparks"' "and its price leaves them out (268 Sparks)"
shot 5-owned
exit $failed
