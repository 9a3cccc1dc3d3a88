#!/usr/bin/env bash
# The security check in the real GTK window, against the stand-in website and the stand-in daemon,
# observed from outside: the page's password sign-in through WebKit's remote inspector, the window
# through the X server, and what reached each server through their request logs.
#
#   challenge_xvfb_test.sh ORLUME WEBSITE CERT KEY X_CLOSE_REQUEST   (on an X display)
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../program/website_args.sh"
close_request=$(realpath "$5")
programs=$(dirname "$(realpath "$0")")/../program
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$programs/page_session.sh"
source "$programs/player_steps.sh"

serve() {  # serve MODE: the stand-in website in this mode, its log in $work/site-MODE.log
  [ -n "$website_pid" ] && kill "$website_pid" 2>/dev/null && wait "$website_pid" 2>/dev/null
  serve_website "$work/site-$1.out" --mode "$1" --request-log "$work/site-$1.log"
}
check_window_size() { security_check_window | grep -o '[0-9]*x[0-9]*+' | head -1 | tr -d +; }
windows() { xwininfo -root -tree 2>/dev/null | grep -c '("Orlume" "Orlume")'; }
# Starts a password sign-in from the page; its answer lands in window.__signIn.
sign_in() {
  page_eval "window.__signIn = undefined, __ORLUME__.invoke('desktop_password_sign_in', {email: 'demo@orlume.test', password: '$1'}).then((r) => { window.__signIn = 'ok ' + JSON.stringify(r); }, (e) => { window.__signIn = 'err ' + e; }), true" >/dev/null
}
answered() { [ "$(page_eval window.__signIn)" = "\"$1\"" ]; }

# A window manager, so that a resize goes through the rules a desktop applies.
start_window_manager
# The website first: the program is told its port when it starts.
check 'serve complete' "the stand-in website serves"
start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 page_has "Account menu*"' "the page is connected with the demo player signed in"

# A sign-in completes through the window: the website's page delivers a token and the window goes.
page_eval "window.__signedOut = undefined, __ORLUME__.invoke('desktop_sign_out', {}).then(() => { window.__signedOut = true; }), true" >/dev/null
check 'eventually_is 30 true page_eval window.__signedOut' "the demo player signs out first"
serve complete
sign_in orlume-demo
check 'eventually 60 answered "ok null"' "a password sign-in through the security-check window answers null"
check 'grep -q "\"captcha_token\":\"stand-in-token\"" "$requests"' "the daemon receives the page's token"
check 'grep -q "^/auth/native-challenge?nonce=" "$work/site-complete.log"' "the window loaded the website's page"
check 'eventually 20 no_security_check_window' "the window has gone"
inspect reload-and-watch-status 60 >"$work/status.jsonl" 2>"$work/status.err"
signed_in=$(node -e 'for (const l of require("fs").readFileSync(0, "utf8").split("\n")) {
  if (!l) continue; const s = JSON.parse(l);
  if (s.state === "connected") console.log(s.account.status + " " + (s.account.player || {}).userId); }' <"$work/status.jsonl")
check '[ "$signed_in" = "signed_in player-demo" ]' "the page's status channel shows the demo player signed in ($signed_in)"

# The window is 420x340 and stays so when asked to grow; closing it cancels.
serve wait
sign_in orlume-demo
check 'eventually 30 security_check_window >/dev/null' "a security-check window opens"
check '[ "$(check_window_size)" = 420x340 ]' "it is 420x340 ($(check_window_size))"
id=$(security_check_window | awk '{print $1}')
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
check 'grep -q "minimum size: 420 by 340" <<<"$hints" && grep -q "maximum size: 420 by 340" <<<"$hints"' \
  "it tells the window manager it cannot be resized"
check 'xprop -id "$id" WM_TRANSIENT_FOR | grep -q "window id"' "it is a child of the main window"
check 'shows_program_icon "$id"' "it shows the application's icon"
xdotool windowsize "$id" 900 700
sleep 1  # a refused resize leaves nothing to wait for
check '[ "$(check_window_size)" = 420x340 ]' "asked by the window manager to grow, it stays 420x340 ($(check_window_size))"
check '"$close_request" "$id"' "the player closes it"
check 'eventually 30 answered "err cancelled"' "the sign-in answers cancelled"

# A popup opens no window; the check still completes.
serve popup
before=$(windows)
sign_in orlume-demo
check 'eventually 60 answered "ok null"' "the popup page still completes"
check '! grep -q "^/popup" "$work/site-popup.log"' "the popup reached no server"

# A navigation away from the check reaches no server.
serve foreign
sign_in orlume-demo
check 'eventually 60 answered "ok null"' "the foreign-navigation page still completes"
check '! grep -q "^/foreign" "$work/site-foreign.log"' "the foreign navigation reached no server"

# A download is refused.
serve download
sign_in orlume-demo
check 'eventually 60 answered "ok null"' "the download page still completes"
check '[ -z "$(find "$HOME" -name "x.bin*" 2>/dev/null)" ]' "nothing was downloaded"

# The page inside the window has no bridge.
serve bridge
sign_in orlume-demo
check 'eventually 60 answered "ok null"' "the bridge page completes"
check 'grep -q "\"captcha_token\":\"no-bridge\"" "$requests"' "the page inside the window found no bridge"
check '[ "$(windows)" -le "$before" ]' "no window was left behind"

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
