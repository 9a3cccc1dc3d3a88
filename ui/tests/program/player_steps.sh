# Sourced after page_session.sh by the Xvfb tests that act as a player in and around the page: the
# steps several of them take, written once.
#
#   page_type SELECTOR TEXT         types TEXT into the field, as typing does (its input event)
#   on_page NAME                    whether the page shown is NAME (the main element's data-page)
#   account_menu NAME               opens the account menu and chooses the item whose text begins with NAME
#   main_origin                     sets main_left and main_top: where the main window is on the screen
#   payment_dialog_shown, payment_dialog_gone
#                                   whether the page shows its payment dialog
#   checkout_light X Y              whether the stand-in checkout page's background shows at X,Y of
#                                   the payment view's frame (at 231,88 of the 1180x800 window, 718x679)
#   checkout_frame_filled           it fills the frame to its far corner, and not above it
#   press_pay, press_cancel         the player's click on the stand-in checkout page's Pay or Cancel
#   game_window TITLE               the X id of the demo game's window titled TITLE, if it is open
#   game_running TITLE, game_ended TITLE
#                                   whether it is open, or not
#   close_game_window CLOSE TITLE   sends it the window manager's close request through the program
#                                   CLOSE, once its id is found
#   security_check_window           the security-check window's line in the window tree
#   no_security_check_window        whether there is none
page_type() {
  local selector text
  selector=$(node -e 'console.log(JSON.stringify(process.argv[1]))' "$1")
  text=$(node -e 'console.log(JSON.stringify(process.argv[1]))' "$2")
  [ "$(page_eval "(() => { const field = document.querySelector($selector); if (!field) return false;
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set.call(field, $text);
    field.dispatchEvent(new Event('input', { bubbles: true })); return true; })()")" = true ]
}

on_page() { [ "$(page_eval 'document.querySelector("main")?.dataset.page ?? null')" = "\"$1\"" ]; }

account_menu() {
  page_click "Account menu for*" && eventually 10 page_click "$1*" '[role=menu]'
}

main_origin() {
  local id
  id=$(main_window)
  main_left=$(window_info "$id" | sed -n 's/^ *Absolute upper-left X: *//p')
  main_top=$(window_info "$id" | sed -n 's/^ *Absolute upper-left Y: *//p')
  [ -n "$main_left" ] && [ -n "$main_top" ]
}

payment_dialog='dialog[open][aria-labelledby=payment-dialog-title]'
payment_dialog_shown() { [ "$(page_eval "document.querySelector('$payment_dialog') !== null")" = true ]; }
payment_dialog_gone() { [ "$(page_eval "document.querySelector('$payment_dialog') === null")" = true ]; }

screen_pixel() { import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
# The checkout page's background, #f6f7fb, as the screen gives it back.
checkout_light() { main_origin && [[ "$(screen_pixel $((main_left + 231 + $1)) $((main_top + 88 + $2)))" == "#F6F"* ]]; }
checkout_frame_filled() { checkout_light 4 4 && checkout_light $((718 - 4)) $((679 - 4)) && ! checkout_light 4 -4; }
press_checkout() { main_origin && xdotool mousemove $((main_left + 231 + $1)) $((main_top + 88 + $2)) click 1; }
press_pay() { press_checkout 84 44; }
press_cancel() { press_checkout 220 44; }

game_window() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
game_running() { [ -n "$(game_window "$1")" ]; }
# One empty search can be a miss (below), so a game has ended when two searches a moment apart find
# no window.
game_ended() { [ -z "$(game_window "$1")" ] && sleep 0.2 && [ -z "$(game_window "$1")" ]; }
# A window going away while xdotool walks the tree (the presenter's panel after Done) can leave one
# search empty: the close waits for a search that finds the window.
close_game_window() {
  local window
  eventually 10 found_game_window "$2" && "$1" "$window"
}
found_game_window() { window=$(game_window "$1") && [ -n "$window" ]; }

security_check_window() { xwininfo -root -tree 2>/dev/null | grep '"Security check"'; }
no_security_check_window() { [ -z "$(security_check_window)" ]; }
