#!/usr/bin/env bash
# What a test or benchmark run left behind, and a failure when it left anything: every orlume-*
# folder in the temporary folder, and every folder of the program's (games.orlume.*) in the user's
# cache folder, made or changed since MARKER, a file the run touched as it began.
#   scripts/lib/leftovers.sh MARKER
# Tests keep their files in folders they remove, and give a program they start a cache folder of
# their own; a run beside another on the same machine also sees what that one leaves.
set -uo pipefail
marker=$1
cache=${XDG_CACHE_HOME:-$HOME/.cache}
left=$({
  find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'orlume-*' -newer "$marker"
  [ -d "$cache" ] && find "$cache" -maxdepth 1 -name 'games.orlume.*' -newer "$marker"
} 2>/dev/null)
if [ -n "$left" ]; then
  echo "left behind by this run ($(wc -l <<<"$left")):"
  sed 's/^/  /' <<<"$left"
  exit 1
fi
echo "left behind by this run: nothing"
