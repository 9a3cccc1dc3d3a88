#!/usr/bin/env bash
# Buying a pack of sparks in the real window, against the stand-in daemon and the stand-in website
# standing in for the payment provider, observed from outside: the page through WebKit's remote
# inspector, the screen through the X server, and what reached the website through its request log.
# The payment view shows the stand-in checkout page over the page at the computed frame; the page
# presses Pay, the view closes, the page says "Sparks added" and the balance grows; the checkout
# page finds no bridge. A second pack's checkout is cancelled on the page: the order expires and the
# balance stays. Then a paid demo game's checkout is cancelled, leaving it not owned, and it is
# bought the same way and is owned.
#
#   payment_xvfb_test.sh ORLUME WEBSITE CERT KEY   (on an X display)
# With ORLUME_SHOTS=DIR the screen is kept there as payment-view.png.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../program/website_args.sh"
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$programs/player_steps.sh"
page_true() { [ "$(page_eval "$1")" = true ]; }
sparks() {  # sparks ACTION_JSON: the wallet's answer lands in window.__sparks
  page_eval "window.__sparks = undefined, __ORLUME__.invoke('desktop_sparks', {playerId: 'player-demo', action: $1}).then((r) => { window.__sparks = r; }, (e) => { window.__sparks = 'err ' + e; }), true" >/dev/null
}
answered() { [ "$(page_eval 'window.__sparks !== undefined')" = true ]; }
balance() { page_eval 'window.__sparks && window.__sparks.balance && window.__sparks.balance.amount'; }
site_log="$work/site.log"
reached() { grep -q "$1" "$site_log" 2>/dev/null; }

check 'serve_website "$work/site.out" --request-log "$site_log"' "the stand-in website listens"
start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 page_true "document.querySelector(\".store-home\") !== null"' "the store shows"

# The first read may come before the page's session is ready, and is refused: the player looks again.
wallet_read() { sparks '{"kind": "read"}' && eventually 10 answered && [ "$(balance)" -ge 0 ] 2>/dev/null; }
check 'eventually 30 wallet_read' "the wallet answers"
before=$(balance)
check '[ "$before" -ge 0 ] 2>/dev/null' "the balance reads ($before)"

sparks '{"kind": "buy", "packId": "pack-handful"}'
check 'eventually 30 reached "^CONNECT checkout.stripe.com:443"' "the payment view reaches the checkout host through the stand-in"
check 'eventually 30 reached "^/c/pay/cs_test_orlume"' "the payment view loads the stand-in checkout page"
check 'eventually 30 payment_dialog_shown' "the page shows the payment dialog"

# The checkout page's background fills the computed frame of a 1180x800 window, and not above it.
frame_filled() { checkout_light 4 4; }
check 'eventually 30 frame_filled' "the checkout page fills the frame at 231,88"
check 'checkout_light $((718 - 4)) $((679 - 4))' "to its far corner (718x679)"
check '! checkout_light 4 -4' "and the page's dialog header shows above it"
[ -n "${ORLUME_SHOTS:-}" ] && mkdir -p "$ORLUME_SHOTS" && import -window root "$ORLUME_SHOTS/payment-view.png"

check 'eventually 30 reached "^/no-bridge"' "the checkout page finds no bridge"
check '! reached "^/bridge-present"' "and never reports one"
press_pay
check 'eventually 30 payment_dialog_gone' "pressing Pay closes the payment view and its dialog"
check 'eventually 60 page_true "document.body.textContent.includes(\"100 Sparks added. Your purchase is complete.\")"' \
  "the page says Sparks added"
[ -n "${ORLUME_SHOTS:-}" ] && import -window root "$ORLUME_SHOTS/sparks-added.png"
sparks '{"kind": "read"}'
check 'eventually 30 answered' "the wallet answers again"
after=$(balance)
check '[ "$after" = "$((before + 100))" ]' "the balance grew by the pack ($before -> $after)"

# Cancel on the checkout page: the provider records it, and the daemon's next read expires the order.
order_expired() {
  sparks '{"kind": "read"}'
  eventually 10 answered && page_true "window.__sparks.checkout && window.__sparks.checkout.status === \"expired\""
}
sparks '{"kind": "buy", "packId": "pack-handful"}'
check 'eventually 30 reached "^/c/pay/cs_test_orlume2$"' "a second pack's checkout page loads"
check 'eventually 30 payment_dialog_shown' "the page shows the payment dialog for it"
check 'eventually 30 frame_filled' "its checkout page fills the frame"
press_cancel
check 'eventually 30 reached "^/c/pay/cs_test_orlume2/cancelled$"' "pressing Cancel tells the stand-in provider"
check 'eventually 30 payment_dialog_gone' "and closes the payment view and its dialog"
check 'eventually 30 order_expired' "the order ends expired, not paid"
check '[ "$(balance)" = "$after" ]' "the balance stays ($after)"

# A paid demo game: its checkout page returns to the game's page, and the game is owned.
game() {  # game ACTION_JSON: the sale's answer lands in window.__game
  page_eval "window.__game = undefined, __ORLUME__.invoke('desktop_game_purchase', {playerId: 'player-demo', gameId: 'game_002', action: $1}).then((r) => { window.__game = r; }, (e) => { window.__game = 'err ' + e; }), true" >/dev/null
}
owned() {
  game '{"kind": "read"}'
  eventually 10 page_true "window.__game !== undefined" && page_true "window.__game.owned === true"
}
purchase_expired() {
  game '{"kind": "read"}'
  eventually 10 page_true "window.__game !== undefined" &&
    page_true "window.__game.owned === false && window.__game.purchase.state === \"expired\""
}
game '{"kind": "buy"}'
check 'eventually 30 reached "^/c/pay/cs_test_orlume3$"' "the game's checkout page loads in the payment view"
check 'eventually 30 payment_dialog_shown' "the page shows the payment dialog again"
check 'eventually 30 frame_filled' "the checkout page fills the frame"
press_cancel
check 'eventually 30 payment_dialog_gone' "pressing Cancel returns to the game's page, which closes the payment view"
check 'eventually 30 purchase_expired' "the purchase ends expired and the game is not owned"
game '{"kind": "buy"}'
check 'eventually 30 reached "^/c/pay/cs_test_orlume4$"' "buying again loads a new checkout page"
check 'eventually 30 payment_dialog_shown' "the page shows the payment dialog again"
check 'eventually 30 frame_filled' "the checkout page fills the frame"
press_pay
check 'eventually 30 reached "^/c/pay/cs_test_orlume4/paid$"' "pressing Pay tells the stand-in provider"
check 'eventually 30 payment_dialog_gone' "pressing Pay returns to the game's page, which closes the payment view"
check 'eventually 30 owned' "the game is owned"

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
