#pragma once
// Web content runs in WebKit's bubblewrap sandbox: its web processes get their own user, mount,
// process and network namespaces, so a page that breaks WebKit cannot reach the player's files,
// the program's sockets or the program itself. WebKitGTK 4.1 leaves this off unless asked.

#include <webkit2/webkit2.h>

#include <string>

namespace orlume::platform::gtk::sandbox {

// Whether this machine can create the namespaces WebKit's sandbox needs: bubblewrap and the
// D-Bus proxy are installed where WebKit looks for them, and bubblewrap starts a process inside
// new namespaces. Probed once per process; WebKit aborts the program when it cannot start a web
// process it was told to sandbox, so nothing is sandboxed unless this holds.
[[nodiscard]] bool available();

// Why available() is false, in one sentence for the player and the diagnostics log.
[[nodiscard]] std::string unavailable_reason();

// Turns the sandbox on for a context before its first web view; false (and nothing changed)
// where it cannot run.
bool enable(WebKitWebContext* context);

}  // namespace orlume::platform::gtk::sandbox
