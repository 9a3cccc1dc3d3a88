#!/usr/bin/env bash
# Installs the locked packages when needed, builds both pages, then runs the module tests (Vitest) and
# the page tests (node:test driving Debian's Chromium). Prints each runner's summary and one plain line
# per runner; exits non-zero when either fails.
set -uo pipefail
cd "$(dirname "$0")/.."

lock_hash=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -d node_modules ] || [ "$(cat node_modules/.orlume-lock-hash 2>/dev/null)" != "$lock_hash" ]; then
  echo "== npm ci"
  npm ci --no-audit --no-fund || exit 1
  echo "$lock_hash" > node_modules/.orlume-lock-hash
fi

echo "== build"
npm run --silent build || exit 1

mkdir -p .test-output
status=0

echo "== vitest"
npx vitest run --reporter=default --reporter=json --outputFile.json=.test-output/vitest.json || status=1
node -e '
  const r = require("./.test-output/vitest.json");
  console.log(`vitest: ${r.numPassedTests} passed, ${r.numFailedTests} failed`);
' || status=1

echo "== page tests"
node --test --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=tap --test-reporter-destination=.test-output/page.tap test/page/ || status=1
pass=$(sed -n 's/^# pass //p' .test-output/page.tap)
fail=$(sed -n 's/^# fail //p' .test-output/page.tap)
echo "page: ${pass:-0} passed, ${fail:-0} failed"
if [ "${pass:-0}" -eq 0 ]; then
  echo "page tests ran nothing" >&2
  status=1
fi

exit $status
