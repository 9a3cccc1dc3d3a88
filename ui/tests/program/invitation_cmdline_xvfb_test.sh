#!/usr/bin/env bash
# The real program started with an invitation link: once it is up, /proc/<pid>/cmdline, which every
# local user can read, shows the link without its token, and neither its output nor its data folder
# holds the token.
set -uo pipefail
app=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
token=AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8
link="orlume-desktop://test#token=$token"

# Up once it listens for second launches and has made its tray image, after its main window.
ready() {
  find "$XDG_RUNTIME_DIR" -type s 2>/dev/null | grep -q . && [ -f "$XDG_DATA_HOME/games.orlume.desktop/orlume-menu-bar.png" ]
}

"$app" "$link" >"$work/out" 2>"$work/err" &
pid=$!
pids+=($pid)
check 'eventually 30 ready' "the program started with an invitation link comes up"
cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline")
check '[[ "$cmdline" == *"orlume-desktop://test#token="* ]]' "its command line still names the link ($cmdline)"
check '[[ "$cmdline" != *"$token"* ]]' "its command line no longer shows the token"
check '! grep -rqF "$token" "$work/out" "$work/err" "$XDG_DATA_HOME"' "the token is in no output and no file it wrote"
exit $failed
