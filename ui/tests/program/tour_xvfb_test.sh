#!/usr/bin/env bash
# A whole-client tour: one run of the real program on an X display with a window manager, against the
# stand-in daemon's demo world and the stand-in website, driven as a player drives it and observed
# from outside (the page through WebKit's remote inspector, windows through the X server, the servers
# through their request logs). Each step ends with a screenshot kept in SHOTS as NN-STEP.png; the
# first step that fails ends the tour, naming it (its screenshot is NN-STEP-failed.png).
#
#   tour_xvfb_test.sh ORLUME WEBSITE CERT KEY X_CLOSE_REQUEST SHOTS   (on an X display)
set -uo pipefail
source "$(dirname "$(realpath "$0")")/website_args.sh"
close_request=$(realpath "$5")
shots=$6
programs=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$programs/player_steps.sh"
rm -rf "$shots"
site_log="$work/site.log"
reached() { grep -q "$1" "$site_log" 2>/dev/null; }
asked() { grep -q "$1" "$requests" 2>/dev/null; }

# ---- the tour's frame: steps, what each needs, and the screenshot that ends it ----
step_number=0
missed=""
need() {  # need CONDITION TEXT: one thing the step needs; the first one missing fails the step
  if eval "$1"; then
    echo "ok   $2"
  else
    missed=$2
    return 1
  fi
}
step() {  # step NAME FUNCTION
  local number
  step_number=$((step_number + 1))
  printf -v number %02d "$step_number"
  echo "---- step $number: $1"
  if "$2"; then
    shot "$number-$1"
    return 0
  fi
  shot "$number-$1-failed"
  echo "FAIL step $number ($1): $missed"
  echo "--- program's standard error (last lines)"
  tail -20 "$work/app.err"
  exit 1
}

# ---- the steps ----
# The demo world's social moments come in the first minute after the page first watches (a message,
# a party invitation, a microphone prompt, a friend's chat brought forward): the tour lets them play
# out, answering the prompt as a player would, so none lands in the middle of a later step. The last
# one, at 70 seconds, a game's sheet for inviting friends, waits for an onboarded player: the tour
# meets it right after onboarding.
launched() {
  need 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded" || return
  need 'eventually 60 page_text_has .gate-title "When were you born?"' "the onboarding screen stands in for the pages" || return
  need 'eventually 60 asked "\"command\":\"social_watch\""' "the page watches the social world" || return
  need 'eventually 90 page_click "Type instead" .consent-prompt' "the microphone prompt shows; the player types instead" || return
  need 'eventually 60 on_page messages' "a friend's chat is brought forward"
}

signed_out() {
  need 'page_click "Sign out"' "the player signs out from the onboarding screen" || return
  need 'eventually 30 page_has "Sign in" header' "the header offers Sign in" || return
  need 'page_click "Orlume Games home" && eventually 30 on_page home' "the signed-out player is on the home page"
}

security_check() {
  need 'page_click "Sign in" header && eventually 20 page_type "dialog input[type=email]" demo@orlume.test' \
    "the sign-in dialog opens and the e-mail address is typed" || return
  need 'page_type "dialog input[type=password]" orlume-demo' "the password is typed" || return
  need 'page_click "Sign in" dialog' "the player presses Sign in" || return
  need 'eventually 30 reached "^/auth/native-challenge?nonce="' "the security-check window loads the website's page" || return
  need 'eventually 30 check_page_ready' "the window shows the check"
}
check_origin() {
  local id
  id=$(security_check_window | awk '{print $1}')
  [ -n "$id" ] && [ "$(window_info "$id" | sed -n 's/^ *Map State: //p')" = IsViewable ] || return 1
  check_left=$(window_info "$id" | sed -n 's/^ *Absolute upper-left X: *//p')
  check_top=$(window_info "$id" | sed -n 's/^ *Absolute upper-left Y: *//p')
}
check_page_ready() {
  check_origin && [ "$(ORLUME_INSPECT_PAGE="https://localhost:$port/auth/native-challenge" \
    inspect eval 'document.readyState === "complete" && document.querySelector("button") !== null' 2>/dev/null)" = true ]
}

signed_in() {
  need 'check_origin && xdotool mousemove $((check_left + 24 + 80)) $((check_top + 64 + 20)) click 1' \
    "the player presses \"I am a person\" in the window" || return
  need 'eventually 30 no_security_check_window' "the security-check window has gone" || return
  need 'asked "\"captcha_token\":\"stand-in-token\""' "the daemon received the check's token with the password sign-in" || return
  need 'eventually 30 page_text_has .gate-title "When were you born?"' "the signed-in player is asked for a birthday"
}

onboarding() {
  need 'page_type ".account-field[data-part=day] input" 14 && page_type ".account-field[data-part=month] input" 03 &&
    page_type ".account-field[data-part=year] input" 1990' "the player types a birthday" || return
  need 'eventually 10 page_click Continue main' "and continues" || return
  need 'eventually 30 page_text_has .gate-title "What should we call you?"' "the screen asks for a profile" || return
  need 'page_type "main input[name=displayName]" "Demo Player" && page_type "main input[name=handle]" tourist' \
    "the player types a display name and a handle"
}

home() {
  need 'eventually 10 page_click Continue main' "the player continues" || return
  need 'eventually 60 page_has Cancel dialog "Invite friends"' \
    "the demo world's sheet for inviting friends opens over the party page" || return
  need 'page_click Cancel dialog "Invite friends" && eventually 10 no_open_dialog' "the player closes it" || return
  need 'page_click "Orlume Games home" && eventually 30 page_text_has main "Featured and recommended"' \
    "the onboarded player's pages show the store's home" || return
  need '[ "$(page_text .gate-title)" = null ]' "the onboarding screen has gone" || return
  need 'asked "\"kind\":\"setup_profile\"" && asked "\"handle\":\"tourist\""' "the daemon received the profile"
}

no_open_dialog() { [ "$(page_eval 'document.querySelector("dialog[open]") === null')" = true ]; }

games_index() {
  need 'nav_click Games && eventually 30 on_page discover' "the player opens the games index" || return
  need 'eventually 30 page_has "View Velvet Foundry" main' "it lists the demo catalogue's games"
}

game_page_of() { [ "$(page_eval 'document.querySelector("main")?.dataset.game ?? null')" = "\"$1\"" ]; }
game_page() {
  need 'page_click "View Velvet Foundry" main' "the player opens Velvet Foundry" || return
  need 'eventually 30 game_page_of game_011' "its game page is shown" || return
  need 'eventually 30 page_has "Buy*" .game-action-box' "it offers to buy the game" || return
  need 'show_action_box' "the player scrolls to it"
}
show_action_box() {
  [ "$(page_eval '(() => { const box = document.querySelector(".game-action-box"); box?.scrollIntoView({ block: "center" }); return !!box; })()')" = true ]
}

payment_view() {
  need 'page_click "Buy*" .game-action-box' "the player presses Buy" || return
  need 'eventually 30 reached "^/c/pay/"' "the payment view loads the stand-in checkout page" || return
  need 'eventually 30 payment_dialog_shown' "the page shows the payment dialog" || return
  need 'eventually 30 checkout_frame_filled' "the checkout page fills the payment view's frame"
}

game_bought() {
  need 'press_pay' "the player presses Pay" || return
  need 'eventually 30 payment_dialog_gone' "the payment view and its dialog close" || return
  need 'eventually 60 page_text_has .game-action-box "In your library"' "the game's page says it is in the library" || return
  need 'show_action_box' "where the player sees it"
}

game="Velvet Foundry"  # the game just bought
installed() {
  need 'eventually 30 page_click "Install game" .game-action-box' "the player installs $game from its page" || return
  need 'nav_click Library' "and opens the library" || return
  need 'eventually 120 page_has Play .library-card "$game"' "its download comes to ready and the card offers Play"
}

playing() {
  need 'page_click Play .library-card "$game"' "the player presses Play" || return
  need 'eventually 60 game_running "$game"' "the demo game's window appears" || return
  need 'eventually 60 page_has Stop .library-card "$game"' "the card shows the game running"
}

# The presenter's panel: the checkout page over the game, shown while the game is frontmost.
panel() { xwininfo -root -tree 2>/dev/null | awk '/"Orlume Checkout"/ {print $1; exit}'; }
panel_shown() { [ "$(window_info "$(panel)" | sed -n 's/^ *Map State: //p')" = IsViewable ]; }
panel_gone() { ! panel_shown; }
confirmed() { asked '"game_checkout":{"player_id":"player-demo","action":{"kind":"confirm"'; }
presenter() {
  local window
  window=$(game_window "$game")
  need 'xdotool windowactivate --sync "$window" windowfocus --sync "$window" key --clearmodifiers b' \
    "the player presses B in the game to buy lamp oil" || return
  need 'eventually 60 panel_shown' "the checkout presenter shows its panel over the game"
}
# The panel's primary button (Confirm, then Done) sits near its bottom right.
press_panel_button() {
  local id x y width height
  id=$(panel)
  [ -n "$id" ] || return 1
  read -r x y width height <<<"$(window_info "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')"
  click_at $((x + width - 90)) $((y + height - 52))
}
# The panel ignores a confirm until it is armed: the player presses until one is taken.
press_confirm() { press_panel_button && eventually 2 confirmed; }
press_done() { press_panel_button && eventually 2 panel_gone; }
item_bought() {
  need 'eventually 60 press_confirm' "the player confirms the purchase once the panel is armed" || return
  need 'eventually 30 page_text_has .item-detail "Purchase complete"' "the purchase completes (the main page's copy of the prompt says so too)"
}

game_closed() {
  need 'eventually 30 press_done' "the player presses Done and the panel goes" || return
  need 'close_game_window "$close_request" "$game"' "the player closes the game's window" || return
  need 'eventually 60 game_ended "$game"' "the game's window has gone" || return
  need 'eventually 60 page_has Play .library-card "$game"' "the card offers Play again"
}

party_joined() {
  need 'account_menu Party && eventually 30 on_page party' "the player opens the party page" || return
  need 'eventually 30 page_click Join "section[aria-label=Invites] li.social-person-row" "Jun Park invited you to their party"' "the player joins Jun Park's party" || return
  need 'eventually 30 page_text_has "section[aria-label=\"Your party\"]" "Jun Park"' "the party page shows Jun Park in the party"
}

mira='section[aria-label="Conversation with Mira Okafor"]'
messaged() {
  need 'account_menu Messages && eventually 30 on_page messages' "the player opens the messages" || return
  need 'eventually 30 page_click "Conversation with Mira Okafor*" nav.social-conversation-list' "and the conversation with Mira Okafor" || return
  need 'eventually 30 page_type "$mira textarea" "Up for a round tonight?"' "a message to Mira Okafor is typed" || return
  need 'eventually 10 page_click Send "$mira"' "the player sends it" || return
  need 'eventually 60 page_text_has "$mira .social-thread-messages" "Sounds good! See you in game."' "Mira Okafor's answer arrives in the thread"
}

idea_title="A lighthouse for two"
idea_page_shown() { [ "$(page_text ".idea-page h1")" = "\"$idea_title\"" ]; }
idea_posted() {
  need 'nav_click Ideas && eventually 30 page_click "Post an idea"' "the player opens the Idea Board and its post page" || return
  need 'eventually 30 page_type ".idea-form input" "$idea_title"' "the title is typed" || return
  need 'page_type ".idea-form textarea" "Keep the light burning together."' "the description is typed" || return
  need 'page_click "Post idea"' "the idea is posted" || return
  need 'eventually 30 idea_page_shown' "the new idea's page opens"
}

dock='[role=dialog][aria-label="Ask Orlume"]'
assistant_asked() {
  need 'account_menu "Ask Orlume" && eventually 20 page_has "Close Ask Orlume" "$dock"' "the player opens Ask Orlume" || return
  need 'eventually 20 page_type ".assistant-composer textarea" "a cosy puzzle"' "a question is typed" || return
  need 'eventually 20 page_click Send "$dock"' "the question is sent" || return
  need 'eventually 30 page_has "View Lantern Circuit" "[aria-label=\"Games for you\"]"' "the answer streams in with game cards"
}

settings_opened() {
  need 'page_click "Close Ask Orlume" "$dock"' "the player closes the dock" || return
  need 'account_menu Settings && eventually 30 page_text_has .settings-page "Save preferences"' "the settings page shows"
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
quit_asked() {
  need 'page_click "Quit Orlume Games" "#settings-about"' "the player chooses Quit Orlume Games" || return
  need 'eventually 20 page_has "Quit Orlume Games" dialog.dialog-confirm' "a confirmation asks"
}

quit() {
  # The program may end before the page answers the click.
  page_click "Quit Orlume Games" dialog.dialog-confirm
  need 'eventually 60 app_ended' "the player confirms and the program ends" || return
  wait "$app_pid"
  local status=$?
  need '[ "$status" = 0 ]' "with status 0 ($status)" || return
  need 'eventually 30 state_is absent' "its window has gone"
}

# ---- the tour ----
serve_website "$work/site.out" --mode press --request-log "$site_log" || { echo "FAIL the stand-in website did not start"; exit 1; }
# The demo world with one change: the demo player has not been onboarded yet.
cp -r "$(realpath "$programs/../../..")/stand-in-daemon/data" "$work/demo-data"
cat >"$work/demo-data/onboarding.json" <<'JSON'
{"push_interval_ms": 1000, "states": [{"state": "onboarding", "version": 16, "onboarding": {"userId": "player-demo",
  "profile": {"handle": null, "displayName": "Demo Player", "version": 1, "needsProfileSetup": true}, "ageBand": null}}]}
JSON
export ORLUME_STAND_IN_DEMO_DATA="$work/demo-data"
start_window_manager
start_app "$app"

step launched launched
step signed-out signed_out
step security-check security_check
step signed-in signed_in
step onboarding onboarding
step home home
step games-index games_index
step game-page game_page
step payment-view payment_view
step game-bought game_bought
step installed installed
step playing playing
step presenter presenter
step item-bought item_bought
step game-closed game_closed
step party party_joined
step message messaged
step idea idea_posted
step assistant assistant_asked
step settings settings_opened
step quit-asked quit_asked
step quit quit
echo "the tour passed all $step_number steps"
