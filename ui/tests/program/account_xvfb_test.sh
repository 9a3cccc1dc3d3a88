#!/usr/bin/env bash
# The settings and passport pages of the real program on an X display, with the stand-in daemon on its
# demo data, driven the way a player would (clicks in the page, keys in the save dialog) and observed
# from outside: WebKit's remote inspector (page_inspector.mjs), the daemon's request log and the files
# written. Screenshots go to ORLUME_SHOTS when it names a folder.
#
#   account_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$here/page_session.sh"
shots=${ORLUME_SHOTS:-$work/shots}
# Clicks the first element matching the selector whose text is the given text.
click() { page_eval "(() => { const e = [...document.querySelectorAll('$1')].find((x) => x.textContent.trim() === '$2'); if (!e) return false; e.click(); return true; })()" >/dev/null; }
# Clicks the first element matching the selector, once there is one.
pressed() { [ "$(page_eval "(() => { const e = document.querySelector('$1'); if (!e) return false; e.click(); return true; })()")" = true ]; }
shows() { [ "$(page_eval "document.body.innerText.includes('$1')")" = true ]; }
choose() { page_eval "(() => { const s = document.querySelector('$1'); s.value = '$2'; s.dispatchEvent(new Event('change', { bubbles: true })); return s.value; })()" >/dev/null; }

start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 connected' "the page's connect reaches the stand-in daemon"

check "eventually 30 pressed button.account-button" "the account menu opens"
click '[role=menuitem]' 'Settings'
sections() { page_eval "[...document.querySelectorAll('.settings-page > section')].map((s) => s.id.slice(9)).join(' ')"; }
check 'eventually 30 shows "Save preferences"' "the settings page shows the preferences form"
order=$(sections)
check '[ "$order" = "\"appearance downloads storage computer account preferences privacy about\"" ]' "every section is there in order ($order)"
shot settings

click '.settings-choice' 'Dark'
check 'eventually_is 10 "\"dark\"" page_eval document.documentElement.dataset.theme' "choosing Dark turns the page dark"
shot settings-dark

choose '#settings-preferences select' 'da'
choose '[aria-describedby=content-region-text]' 'europe'
click '#settings-preferences button' 'Save preferences'
check 'eventually 20 shows "Preferences saved."' "saving the language and content region says so"
check 'grep -q "\"save_preferences\",\"language\":\"da\",\"contentRegion\":\"europe\",\"expectedVersion\":1" "$requests"' \
  "the daemon received the save with the version the form read"
page_eval "document.getElementById('settings-preferences').scrollIntoView()" >/dev/null
shot settings-preferences

page_eval "document.getElementById('settings-about').scrollIntoView()" >/dev/null
shot settings-about
click '#settings-about button' 'Export'
check 'eventually 30 xdotool search --name "Export Orlume Games diagnostics" >/dev/null' "Export opens the save dialog"
dialog=$(xdotool search --name "Export Orlume Games diagnostics" | head -n 1)
shot save-dialog
mkdir -p "$work/export"
xdotool windowfocus --sync "$dialog" key --clearmodifiers ctrl+a
xdotool type --delay 20 "$work/export/diagnostics.txt"
xdotool key Return
check 'eventually 30 [ -s "$work/export/diagnostics.txt" ]' "the diagnostics are written where the dialog said"

page_eval "history.back()" >/dev/null
check "eventually 30 pressed button.account-button" "the account menu opens again"
click '[role=menuitem]' 'Account'
check 'eventually 30 shows "Stamps you’ve earned on Orlume."' "the account page links to the passport"
shot account
click '.account-link-title' 'Passport'
stamps() { page_eval "document.querySelectorAll('.account-passport-card').length"; }
images() { page_eval "document.querySelectorAll('.account-passport-card img').length"; }
check 'eventually_is 30 3 stamps' "the passport shows its first page of three stamps"
check 'eventually_is 30 3 images' "each stamp shows the artwork the daemon drew"
check 'grep -q "\"passport\":{\"player_id\":\"player-demo\",\"cursor\":null}" "$requests"' "the passport asked for its first page"
shot passport

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
