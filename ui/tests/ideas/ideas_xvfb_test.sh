#!/usr/bin/env bash
# The ideas board in the real program against the stand-in daemon's demo board: post an idea with an
# image, find it on the board, like it and comment on it. The page is driven and observed from
# outside through WebKit's remote inspector (page_inspector.mjs) and the daemon's request log; a
# screenshot of the screen is taken after each step (into ORLUME_IDEAS_SHOTS when set).
#
#   ideas_xvfb_test.sh ORLUME     (on an X display; the daemon sits next to ORLUME)
set -uo pipefail
app=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
program="$here/../program"
source "$(dirname "$(realpath "$0")")/../../../tests/support/xvfb_session.sh"
source "$program/page_session.sh"
shots=${ORLUME_IDEAS_SHOTS:-$work/shots}
page_true() { [ "$(page_eval "$1")" = "true" ]; }
title="A lighthouse for two $$"

# What a person does, as page scripts: press a button by its name, type into a field, choose a file.
helpers='window.__ideasTest = {
  button(name) {
    return [...document.querySelectorAll("button")].find((b) => b.getAttribute("aria-label") === name || b.textContent.trim() === name) ?? null;
  },
  press(name) { const b = this.button(name); if (!b || b.disabled) return false; b.click(); return true; },
  type(selector, text) {
    const field = document.querySelector(selector);
    if (!field) return false;
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, text);
    field.dispatchEvent(new Event("input", { bubbles: true }));
    return true;
  },
  choosePng() {
    const input = document.querySelector("input[type=file]");
    if (!input) return false;
    const bytes = Uint8Array.from(atob("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="), (c) => c.charCodeAt(0));
    const files = new DataTransfer();
    files.items.add(new File([bytes], "lighthouse.png", { type: "image/png" }));
    input.files = files.files;
    input.dispatchEvent(new Event("change", { bubbles: true }));
    return true;
  },
}; true'

start_app "$app"
check 'eventually 60 page_at orlume://localhost/index.html' "the main page is loaded"
check 'eventually 60 connected' "the page's connect reaches the stand-in daemon"
check 'page_true "$helpers"' "the page takes the test's helpers"

check 'eventually 30 page_true "__ideasTest.press(\"Ideas\")"' "the header opens the Idea Board"
check 'eventually 30 page_true "document.querySelectorAll(\".ideas-board .idea-tile\").length > 0"' "the board lists the demo ideas"
shot 1-board
check 'page_true "__ideasTest.press(\"Post an idea\")"' "the board opens the post page"
check 'eventually 30 page_true "__ideasTest.type(\".idea-form input\", \"$title\")"' "the title is typed"
check 'page_true "__ideasTest.type(\".idea-form textarea\", \"Keep the light burning together.\")"' "the description is typed"
check 'page_true "__ideasTest.choosePng()"' "an image is chosen"
check 'eventually 30 page_true "!!document.querySelector(\".idea-thumbnails li[data-state=ready]\")"' "the image is uploaded"
shot 2-post
check 'page_true "__ideasTest.press(\"Post idea\")"' "the idea is posted"
check 'eventually 30 page_true "document.querySelector(\".idea-page h1\")?.textContent === \"$title\""' "the new idea's page opens"
check 'eventually 30 page_true "document.querySelector(\".idea-images img\")?.src.startsWith(\"data:image/png;base64,\")"' "its image is served back by the daemon"

check 'page_true "__ideasTest.press(\"Idea Board\")" && eventually 30 page_true "__ideasTest.press(\"New\")"' "the board's New list is chosen"
check 'eventually 30 page_true "!!__ideasTest.button(\"Open idea: $title\")"' "the new idea is on the board"
shot 3-on-board
check 'page_true "__ideasTest.press(\"Open idea: $title\")"' "it opens from the board"
check 'eventually 30 page_true "__ideasTest.press(\"Like $title, 0 likes\")"' "the idea is liked"
check 'eventually 30 page_true "!!__ideasTest.button(\"Liked $title, 1 like\")"' "the like holds with its count"
check 'page_true "__ideasTest.type(\"textarea[aria-label=\\\"Your comment\\\"]\", \"I would play this tonight.\")"' "a comment is typed"
check 'eventually 10 page_true "__ideasTest.press(\"Post comment\")"' "the comment is posted"
check 'eventually 30 page_true "[...document.querySelectorAll(\".idea-comment-body\")].some((c) => c.textContent === \"I would play this tonight.\")"' "the comment shows under the idea"
shot 4-liked-and-commented

check 'grep -q "\"kind\":\"image\",\"contentType\":\"image/png\"" "$requests"' "the daemon received the image upload"
check 'grep -q "\"kind\":\"post\",\"title\":\"$title\"" "$requests"' "the daemon received the post"
check 'grep -q "\"kind\":\"like\",\"liked\":true" "$requests"' "the daemon received the like"
check 'grep -q "\"kind\":\"comment\",\"body\":\"I would play this tonight.\"" "$requests"' "the daemon received the comment"

[ "$failed" = 0 ] || cat "$work/app.err"
exit "$failed"
