#!/usr/bin/env bash
# Runs the bridge smoke on the Xvfb display that xvfb-run gave us, then checks that the screenshot
# it took shows a rendered page (a gradient has many colours; a blank or black screen has few). The
# smoke takes the shot again, a few times, while it still has too few colours: under load the first
# frame can reach the X server after the page has answered.
set -euo pipefail
smoke=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$smoke" --screenshot "$work/shot.png"

colours=$(identify -format '%k' "$work/shot.png")
echo "screenshot colours: $colours"
if [ "$colours" -lt 100 ]; then
  echo "FAIL the screenshot is blank"
  exit 1
fi
echo "ok   the screenshot is not blank"
