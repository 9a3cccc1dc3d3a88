# Sourced by the Xvfb tests that buy an item inside a running demo game (after xvfb_session.sh and
# page_session.sh): the program staged in a bundle tree of its own whose checkout presenter records
# its exit status and has an inspector of its own (the program's holds the address the presenter
# would inherit), a demo game played from the library page and its B key. The panel's own steps
# (panel_shown, panel_settled, panel_press_confirm, confirm_enabled, ...) are the presenter's
# window test's, in checkout-presenter/tests/panel_steps.sh; they read the presenter's page, so they
# need the program started from ingame_stage_app's staged tree.
#
#   ingame_stage_app ORLUME          prints the staged program; each presenter's exit status is
#                                    appended to $presenter_statuses
#   ingame_play TITLE                the player opens the library and presses Play on TITLE's card;
#                                    waits for the game's window and sets $game_window
#   ingame_buy                       the player brings the game to the front and presses B
#   confirms_sent                    how many confirms the stand-in daemon has received
#   presenter_ended_with STATUS      whether the last presenter to end ended with STATUS
source "$(dirname "${BASH_SOURCE[0]}")/../../../checkout-presenter/tests/panel_steps.sh"
presenter_statuses="$work/presenter-statuses"
presenter_inspector="127.0.0.1:$(free_port)"

# The program hard-linked (copied across file systems) into Contents/MacOS, since it finds its
# bundle from its own resolved path; the daemon beside it; the page folder; and in the presenter's
# place a script that runs the real one.
ingame_stage_app() {
  local app build contents helper real
  app=$(realpath "$1")
  build=$(dirname "$(dirname "$app")")
  contents="$work/stage/Contents"
  helper="$contents/Helpers/Orlume Checkout Presenter.app/Contents/MacOS"
  real=$(realpath "$build/Helpers/Orlume Checkout Presenter.app/Contents/MacOS/orlume-checkout-presenter")
  mkdir -p "$contents/MacOS" "$contents/Resources" "$helper"
  ln "$app" "$contents/MacOS/Orlume" 2>/dev/null || cp "$app" "$contents/MacOS/Orlume"
  ln -s "$(dirname "$app")/orlume-desktop-daemon" "$contents/MacOS/orlume-desktop-daemon"
  ln -s "$(realpath "$build/Resources/checkout-frontend")" "$contents/Resources/checkout-frontend"
  cat >"$helper/orlume-checkout-presenter" <<SCRIPT
#!/usr/bin/env bash
WEBKIT_INSPECTOR_HTTP_SERVER=$presenter_inspector $(printf '%q' "$real") "\$@"
status=\$?
echo "\$status" >>$(printf '%q' "$presenter_statuses")
exit "\$status"
SCRIPT
  chmod +x "$helper/orlume-checkout-presenter"
  echo "$contents/MacOS/Orlume"
}

game_window=''
ingame_title=''
ingame_game_window() { xdotool search --onlyvisible --name "^$ingame_title\$" 2>/dev/null | head -n 1; }
ingame_game_window_shown() { [ -n "$(ingame_game_window)" ]; }
ingame_play() {
  ingame_title=$1
  eventually 60 nav_click Library &&
    eventually 60 page_click Play .library-card "$ingame_title" &&
    eventually 60 ingame_game_window_shown || return 1
  game_window=$(ingame_game_window)
}

game_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$game_window" ]; }
ingame_buy() {
  xdotool windowactivate --sync "$game_window" 2>/dev/null
  eventually 20 game_is_active && xdotool key --clearmodifiers b
}

confirms_sent() { grep -c '"kind":"confirm"' "$requests" 2>/dev/null; }
presenter_ended_with() { [ -s "$presenter_statuses" ] && [ "$(tail -n 1 "$presenter_statuses")" = "$1" ]; }
