#!/usr/bin/env bash
# The social pages of the real program in its real window, against the stand-in daemon's social world
# (its scripted players), driven as a player drives them and observed through WebKit's remote
# inspector: the friends page lists the demo friends with their presence; the party invitation a
# scripted player sends shows its toast, and joining from it moves the player into the party page;
# after the world's other scripted moments (a microphone prompt, a friend's chat brought forward) a
# message sent to that friend gets her answer in the thread while the page stays the same document.
# The steps follow the scripted moments' order. Screenshots of each step go to SHOTS.
#
#   social_page_xvfb_test.sh ORLUME SHOTS   (on an X display)
set -uo pipefail
app=$(realpath "$1")
shots=$2
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$programs/player_steps.sh"

section_text() { page_text "section[aria-label=\"$1\"]"; }
section_has() { page_text_has "section[aria-label=\"$1\"]" "$2"; }

start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 grep -q "\"command\":\"social_watch\"" "$requests"' "the page watches the social world"
# The page's document from now on: a reload would lose this mark.
page_eval 'window.__sameDocument = true' >/dev/null

# The friends page: the demo friends with their presence.
check 'eventually 30 account_menu Friends' "the player opens Friends from the account menu"
check 'eventually 30 on_page friends' "the friends page is shown"
check 'eventually 30 section_has Friends "Friends · 4"' "it lists four friends"
friends=$(section_text Friends)
for friend in "Mira Okafor" "Playing Orbit Drift" "Jun Park" "Online" "Tove Lind" "Playing Lantern Keeper" \
  "Sol Varga" "Offline"; do
  check '[[ "$friends" == *"$friend"* ]]' "the friends list shows \"$friend\""
done
shot social-friends

# A scripted player invites the demo player into a party: the toast, then joining from it.
check 'eventually 90 page_text_has .social-invite-toast "Jun Park invited you"' "Jun Park's party invitation shows its toast"
shot social-invitation-toast
check 'page_click "Join Jun Park" .social-invite-toast' "the player joins from the toast"
check 'eventually 30 on_page party' "joining moves the player to the party page"
check 'eventually 30 section_has "Your party" "Jun Park"' "the party page shows Jun Park in the party"
check '[ "$(page_text .social-invite-toast)" = null ]' "the toast has closed"
check 'eventually 30 page_text_has ".party-chat .social-thread-messages" "Jun Park · "' "the party chat shows Jun Park's greeting as his"
shot social-party

# The scripted players go on: a game asks for the microphone (the player types instead), and a
# friend's chat is brought forward.
check 'eventually 90 page_click "Type instead" .consent-prompt' "the microphone prompt shows and the player types instead"
mira='section[aria-label="Conversation with Mira Okafor"]'
check 'eventually 90 page_text_has "$mira .social-thread-messages" "Are you around for a round of Orbit Drift?"' \
  "Mira Okafor's chat comes forward with her message"

# A message to her, and her answer in the same thread without a reload.
check 'page_type "$mira textarea" "Up for a round tonight?"' "the player types a message"
check 'eventually 10 page_click Send "$mira"' "the player sends a message"
check 'eventually 30 page_text_has "$mira .social-thread-messages" "Up for a round tonight?"' "the message is in the thread"
check 'eventually 60 page_text_has "$mira .social-thread-messages" "Sounds good! See you in game."' \
  "Mira Okafor's answer arrives in the thread"
check '[ "$(page_eval window.__sameDocument)" = true ]' "without a reload"
shot social-thread

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
