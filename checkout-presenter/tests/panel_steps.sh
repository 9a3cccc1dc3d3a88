# Sourced by the window tests that drive the checkout presenter's panel (after the application's
# xvfb_session.sh): the panel found through the X server, its page read through WebKit's remote
# inspector at $presenter_inspector (HOST:PORT, the presenter's WEBKIT_INSPECTOR_HTTP_SERVER), and
# the confirm button pressed where the page draws it.
#
#   panel_window                   the panel's X window (of the process $panel_pid when that is set)
#   panel_shown / panel_hidden     whether it is mapped / not
#   panel_focused                  whether it is the active window
#   panel_geometry                 sets panel_x panel_y panel_width panel_height
#   presenter_eval EXPR            the page's value of EXPR as JSON (a promise's settled value)
#   panel_settled                  whether the panel has taken the height its page last asked for,
#                                  so what the page draws stands where the screen shows it
#   confirm_enabled                whether the page shows "Confirm purchase" enabled (armed)
#   panel_press_confirm            clicks the middle of "Confirm purchase" on the screen
#   presenter_text_has TEXT        whether the page shows TEXT
panel_steps=$(dirname "${BASH_SOURCE[0]}")
panel_pid=''
presenter_inspector=''

panel_window() {
  if [ -n "$panel_pid" ]; then
    xdotool search --all --pid "$panel_pid" --name '^Orlume Checkout$' 2>/dev/null | head -n 1
  else
    xdotool search --name '^Orlume Checkout$' 2>/dev/null | head -n 1
  fi
}
panel_map_state() {
  local id
  id=$(panel_window)
  [ -n "$id" ] && window_info "$id" 2>/dev/null | sed -n 's/^ *Map State: //p'
}
panel_shown() { [ "$(panel_map_state)" = IsViewable ]; }
panel_hidden() { [ "$(panel_map_state)" = IsUnMapped ]; }
panel_focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(panel_window)" ]; }
panel_x='' panel_y='' panel_width='' panel_height=''
panel_geometry() {
  read -r panel_x panel_y panel_width panel_height < <(window_info "$(panel_window)" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
         END {print x, y, w, h}')
  [ -n "$panel_height" ]
}

presenter_eval() {
  node --experimental-websocket --no-warnings "$panel_steps/checkout_inspector.mjs" "$presenter_inspector" "$1" 2>/dev/null
}

# The page asks for its dialog's height plus 40 (its padding), rounded up.
panel_settled() {
  local asked
  asked=$(presenter_eval "(() => { const d = document.querySelector('.item-detail');
    return d && window.innerHeight === Math.ceil(d.scrollHeight + 40) ? window.innerHeight : null; })()")
  [ -n "$asked" ] && [ "$asked" != null ] && panel_geometry && [ "$panel_height" = "$asked" ]
}

confirm_script="[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Confirm purchase')"
confirm_enabled() { [ "$(presenter_eval "($confirm_script)?.disabled === false")" = true ]; }
panel_press_confirm() {
  local middle left top
  middle=$(presenter_eval "(() => { const b = $confirm_script; if (!b) return null;
    const r = b.getBoundingClientRect(); return Math.round(r.x + r.width / 2) + ' ' + Math.round(r.y + r.height / 2); })()")
  [ -n "$middle" ] && [ "$middle" != null ] && panel_geometry || return 1
  read -r left top <<<"${middle//\"/}"
  click_at $((panel_x + left)) $((panel_y + top))
}
presenter_text_has() { [[ "$(presenter_eval 'document.body.innerText')" == *"$1"* ]]; }
