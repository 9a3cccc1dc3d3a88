#!/usr/bin/env bash
# The installed application as the desktop sees it: `cmake --install` into a private prefix writes a
# valid desktop entry taking the link scheme and the icon; the desktop's own opener then hands a
# clicked link to the installed program: to the running instance, which brings its window forward,
# and, with none running, to a new one that shows it.
set -uo pipefail
build=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
# xdg-mime splits its data folders at spaces, so the prefix has none.
prefix="$work/prefix"
entry="$prefix/share/applications/games.orlume.desktop.desktop"
export XDG_DATA_DIRS="$prefix/share:/usr/share"
link="orlume-desktop://home"

# A demo build refuses to be installed unless told that it is one, as this test does.
if grep -qx 'ORLUME_STAND_IN_WEBSITE:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake --install "$build" --prefix "$prefix" >"$work/refused.out" 2>&1
  check '[ $? != 0 ] && grep -q "demo build" "$work/refused.out" && [ ! -e "$prefix/Orlume Games.app" ]' \
    "cmake --install refuses a demo build and installs nothing"
  export ORLUME_INSTALL_DEMO_BUILD=1
fi
cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1
check '[ $? = 0 ] && [ -f "$entry" ]' "cmake --install writes the desktop entry"
check 'desktop-file-validate "$entry"' "the entry is valid"
check 'grep -qx "MimeType=x-scheme-handler/orlume-desktop;" "$entry"' "the entry takes the link scheme"
check '[ -s "$prefix/share/icons/hicolor/scalable/apps/games.orlume.desktop.svg" ]' "the icon is installed"
handler=$(xdg-mime query default x-scheme-handler/orlume-desktop)
check '[ "$handler" = games.orlume.desktop.desktop ]' "the system names the entry as the link's handler ($handler)"

program="$prefix/Orlume Games.app/Contents/MacOS/Orlume"
listening() { find "$XDG_RUNTIME_DIR" -type s 2>/dev/null | grep -q .; }
# The installed program, started by its bundle path or through the launcher link.
installed_running() { pgrep -f "^$prefix/" >/dev/null; }
stop_all() {
  pkill -f "^$prefix/"
  eventually 20 bash -c '! pgrep -f "^$0/" >/dev/null' "$prefix"
  rm -rf "${XDG_RUNTIME_DIR:?}"/*
}

GDK_SYNCHRONIZE=1 "$program" --background >"$work/first.out" 2>"$work/first.err" &
pids+=($!)
check 'eventually 30 listening' "the installed program comes up in the background"
xdg-open "$link" >"$work/open1.out" 2>&1
check '[ $? = 0 ]' "the opener hands the link over"
check 'eventually 20 state_is IsViewable' "the running instance's window comes forward"
stop_all

# With nothing running the opener starts the program, which stays; it runs in the background.
xdg-open "$link" >"$work/open2.out" 2>&1 &
pids+=($!)
check 'eventually 30 installed_running' "with no instance the opener starts the installed program"
check 'eventually 30 state_is IsViewable' "the program started for a link shows its window"
stop_all

[ "$failed" = 0 ] || cat "$work"/*.err "$work"/*.out
exit "$failed"
