#!/usr/bin/env bash
# desktop_preferences on the real program and its real backend: the page's call registers the login
# item as an XDG autostart entry that starts the program with --background, reads it back, and
# removes it again; the notifications preference is the stand-in daemon's. Observed from outside
# through WebKit's remote inspector (page_inspector.mjs) and the entry file itself.
#
#   preferences_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$here/page_session.sh"
# The answer of desktop_preferences with these changes, as "openAtLogin notifications".
preferences() { page_await "__ORLUME__.invoke('desktop_preferences', { changes: $1 }).then((p) => p.openAtLogin + ' ' + p.notifications)"; }
entry() { ls "$XDG_CONFIG_HOME"/autostart/*.desktop 2>/dev/null | head -n 1; }

start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 connected' "the page's connect reaches the stand-in daemon"

on=$(preferences '{ openAtLogin: true }')
check '[ "$on" = "\"true true\"" ]' "registering the login item answers it registered, notifications as the daemon has them ($on)"
check '[ -n "$(entry)" ]' "an autostart entry is written under \$XDG_CONFIG_HOME/autostart"
check 'grep -q "^Exec=.*--background" "$(entry)"' "the entry starts the program with --background"

read=$(preferences null)
check '[ "$read" = "$on" ]' "reading only answers the same ($read)"

off=$(preferences '{ openAtLogin: false }')
check '[ "$off" = "\"false true\"" ]' "removing the login item answers it removed ($off)"
check '[ -z "$(entry)" ]' "the autostart entry is gone"

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
