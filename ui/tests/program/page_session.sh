# Sourced by the Xvfb tests that drive the real program's page as a player would (after
# xvfb_session.sh): a window manager, the program started with WebKit's remote inspector, the page
# read and driven through it (page_inspector.mjs), and screenshots of the screen.
#
#   start_window_manager            openbox, so full screen and window activation work as on a desktop
#   start_app PROGRAM               the program with the inspector; the stand-in daemon's requests
#                                   go to $requests
#   page_eval EXPR / page_await EXPR   the main page's value of EXPR (a promise's settled value)
#   page_click NAME [WITHIN [HAVING]]  clicks the enabled, shown button named NAME (its aria-label or
#                                   its text; "Downloads*" for a beginning) inside the first element
#                                   matching the selector WITHIN whose text holds HAVING; fails when
#                                   there is none
#   page_has NAME [WITHIN [HAVING]] whether such a button is there
#   page_text SELECTOR              the text of the first element matching SELECTOR
#   page_text_has SELECTOR TEXT     whether that text holds TEXT
#   shot NAME                       saves the screen to $shots/NAME.png
#   connected                       whether the page's connect has reached the stand-in daemon (its
#                                   library watch is in $requests)
page_programs=$(dirname "${BASH_SOURCE[0]}")
requests="$work/requests.log"
export ORLUME_STAND_IN_REQUEST_LOG="$requests"
free_port() {
  node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); })'
}
inspector="127.0.0.1:$(free_port)"
# A one-off run of the inspector client (navigate, reload-and-watch-status), once the kept one below
# has let go of the page: WebKit lets one client at a time inspect it.
inspect() {
  served release "" >/dev/null
  node --experimental-websocket --no-warnings "$page_programs/page_inspector.mjs" "$inspector" "$@"
}
# One inspector client serves the whole test's probes (page_inspector.mjs serve), each a message on its
# kept connection instead of a Node start and a new inspector session. A probe where its pipes are not
# (a pipeline's subshell) or that it does not answer goes through a one-off `inspect`.
coproc INSPECTOR { node --experimental-websocket --no-warnings "$page_programs/page_inspector.mjs" "$inspector" serve 2>/dev/null; }
pids+=("$INSPECTOR_PID")
json_string() {
  local text=$1
  text=${text//\\/\\\\}
  text=${text//\"/\\\"}
  text=${text//$'\n'/\\n}
  text=${text//$'\r'/\\r}
  text=${text//$'\t'/\\t}
  printf '"%s"' "$text"
}
served() {  # served VERB EXPRESSION: the value as `inspect` prints it; fails when the page threw
  local id="$BASHPID.$EPOCHREALTIME" got status value
  local input=${INSPECTOR[0]:-} output=${INSPECTOR[1]:-}
  if [ -n "$output" ] && [ -e "/proc/self/fd/$output" ] && [ -e "/proc/self/fd/$input" ] &&
    printf '{"id":"%s","verb":"%s","argument":%s,"page":%s}\n' "$id" "$1" "$(json_string "$2")" \
      "$(json_string "${ORLUME_INSPECT_PAGE:-}")" >&"$output" 2>/dev/null; then
    while IFS=' ' read -r -t 40 got status value <&"$input"; do
      [ "$got" = "$id" ] || continue
      [ "$status" = 0 ] || return 1
      printf '%s\n' "$value"
      return 0
    done
  fi
  [ "$1" = release ] || inspect "$1" "$2" 2>/dev/null
}
page_eval() { served eval "$1"; }
page_await() { served await "$1"; }
page_at() { [ "$(page_eval location.href)" = "\"$1\"" ]; }
connected() { grep -q '"command":"library_watch"' "$requests" 2>/dev/null; }

# The button finder runs in the page: a name matches the aria-label or the trimmed text, or begins
# them when it ends in "*"; it looks in every element matching WITHIN whose text holds HAVING, in
# order (a closed dialog earlier in the page holds no button a player can press).
button_script() {
  local args
  args="[$(json_string "$1"), $(json_string "${2:-body}"), $(json_string "${3:-}")]"
  echo "(([name, within, having]) => {
    const named = (text) => name.endsWith('*') ? text.startsWith(name.slice(0, -1)) : text === name;
    const scopes = [...document.querySelectorAll(within)].filter((e) => e.textContent.includes(having));
    for (const scope of scopes) {
      const button = [...scope.querySelectorAll('button')].find((b) => !b.disabled && b.offsetParent !== null &&
        (named(b.getAttribute('aria-label') || '') || named(b.textContent.trim())));
      if (button) return button;
    }
    return null; })($args)"
}
page_has() { [ "$(page_eval "$(button_script "$@") !== null")" = true ]; }
page_click() { [ "$(page_eval "(() => { const b = $(button_script "$@"); if (!b) return false; b.click(); return true; })()")" = true ]; }
# A main navigation entry: in the bar, or in its More menu when the header's width pushed it out.
nav_click() { page_click "$1" nav.main-nav || { page_click More nav.main-nav && eventually 5 page_click "$1" nav.main-nav; }; }
page_text() {
  local selector
  selector=$(node -e 'console.log(JSON.stringify(process.argv[1]))' "$1")
  page_eval "document.querySelector($selector)?.textContent.trim() ?? null"
}

page_text_has() { [[ "$(page_text "$1")" == *"$2"* ]]; }

start_window_manager() {
  cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0"?><openbox_config xmlns="http://openbox.org/3.4/rc"></openbox_config>
XML
  openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.out" 2>&1 &
  pids+=($!)
}

start_app() {
  WEBKIT_INSPECTOR_HTTP_SERVER="$inspector" "$1" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  pids+=("$app_pid")
}

shot() {
  mkdir -p "$shots"
  import -window root "$shots/$1.png" 2>/dev/null
}
