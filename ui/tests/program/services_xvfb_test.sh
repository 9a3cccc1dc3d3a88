#!/usr/bin/env bash
# A demo build's own background services reach the stand-in website on loopback, which answers as
# each service does and records what it received: the update check finds no update, the analytics
# sender's batch is accepted, and the crash report made when the page's web content process ends is
# accepted. The program's error stream then holds none of their failures.
#
#   services_xvfb_test.sh ORLUME WEBSITE CERT KEY   (on an X display)
set -uo pipefail
source "$(dirname "$(realpath "$0")")/website_args.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$(dirname "$(realpath "$0")")/../../../tests/support/process_checks.sh"
site_log="$work/site.log"
reached() { grep -q "$1" "$site_log" 2>/dev/null; }

check 'serve_website "$work/site.out" --request-log "$site_log"' "the stand-in website listens"
"$app" >"$work/app.out" 2>"$work/app.err" &
pids+=($!)

check 'eventually 60 reached "^/desktop/production/latest.json$"' "the update check asks the stand-in for the latest release"
# The sender posts its first batch once its idle wait of 30 s has passed.
check 'eventually 120 reached "^/batch/ {\"api_key\":\"phc_.*\"event\":\"app_opened\""' \
  "an analytics batch with the start's app_opened event reaches the stand-in"
# The web process runs below the sandbox's launcher, not as the program's own child.
web=$(web_processes_of "${pids[-1]}" | head -1)
check '[ -n "$web" ]' "the main page runs in a web content process of its own"
[ -n "$web" ] && kill -9 "$web"
check 'eventually 60 reached "^/api/2/envelope/ .*web view process failed"' \
  "the crash report of the ended web content process reaches the stand-in"

for failure in update_check_failed crash_report_failed crash_report_rejected; do
  check '! grep -q "$failure" "$work/app.err"' "the program reports no $failure"
done
[ "$failed" = 0 ] || { echo "--- requests"; cat "$site_log"; echo "--- program"; tail -40 "$work/app.err"; }
exit "$failed"
