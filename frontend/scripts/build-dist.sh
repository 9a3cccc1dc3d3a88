#!/usr/bin/env bash
# Builds both pages into OUT_DIR (the desktop application's build step calls this): installs the
# locked packages when node_modules is missing, then runs the two Vite builds. Type checking (pages
# and tests) is the front end's own test step (scripts/test.sh), so a test file never stops this build.
set -euo pipefail
out_dir=${1:?usage: build-dist.sh OUT_DIR}
cd "$(dirname "$0")/.."

lock_hash=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_hash" > node_modules/.orlume-lock-hash
fi

node_modules/.bin/vite build --logLevel warn --outDir "$out_dir" --emptyOutDir
node_modules/.bin/vite build --logLevel warn --config vite.checkout.config.ts --outDir "$out_dir"
