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
source "$here/xvfb_session.sh"
requests="$work/requests.log"
export ORLUME_STAND_IN_REQUEST_LOG="$requests"
inspector="127.0.0.1:$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); })')"
inspect() { node --experimental-websocket --no-warnings "$here/page_inspector.mjs" "$inspector" "$@" 2>>"$work/eval.err"; }
page_eval() { inspect eval "$1"; }
page_at() { [ "$(page_eval location.href)" = "\"$1\"" ]; }
connected() { grep -q '"command":"library_watch"' "$requests" 2>/dev/null; }
# The answer of desktop_preferences with these changes, as "openAtLogin notifications".
preferences() { inspect await "__ORLUME__.invoke('desktop_preferences', { changes: $1 }).then((p) => p.openAtLogin + ' ' + p.notifications)"; }
entry() { ls "$XDG_CONFIG_HOME"/autostart/*.desktop 2>/dev/null | head -n 1; }

WEBKIT_INSPECTOR_HTTP_SERVER="$inspector" "$app" >"$work/app.out" 2>"$work/app.err" &
pids+=($!)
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

[ "$failed" = 0 ] || cat "$work/app.err" "$work/eval.err"
exit "$failed"
