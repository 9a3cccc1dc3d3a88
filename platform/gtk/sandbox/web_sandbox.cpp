#include "sandbox/web_sandbox.hpp"

#include <glib.h>

#include <mutex>

namespace orlume::platform::gtk::sandbox {
namespace {

// WebKit starts its sandbox with these two programs, found at these paths, not on PATH.
constexpr const char* kBubblewrap = "/usr/bin/bwrap";
constexpr const char* kDbusProxy = "/usr/bin/xdg-dbus-proxy";

struct Probe {
  bool available = false;
  std::string reason;
};

// Starts a do-nothing process in the namespaces a web process gets; it fails where the kernel,
// a container or a policy forbids creating them.
bool namespaces_can_be_created() {
  const char* argv[] = {kBubblewrap, "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/",
                        "true",      nullptr};
  gint status = -1;
  const gboolean started = g_spawn_sync(
      nullptr, const_cast<gchar**>(argv), nullptr,
      GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_CLOEXEC_PIPES), nullptr,
      nullptr, nullptr, nullptr, &status, nullptr);
  return started && g_spawn_check_wait_status(status, nullptr);
}

Probe probe() {
  if (!g_file_test(kBubblewrap, G_FILE_TEST_IS_EXECUTABLE))
    return {false, std::string("the web content sandbox needs bubblewrap at ") + kBubblewrap};
  if (!g_file_test(kDbusProxy, G_FILE_TEST_IS_EXECUTABLE))
    return {false, std::string("the web content sandbox needs xdg-dbus-proxy at ") + kDbusProxy};
  if (!namespaces_can_be_created())
    return {false,
            "the web content sandbox cannot start: this system does not let the program create namespaces"};
  return {true, {}};
}

const Probe& result() {
  static const Probe once = probe();
  return once;
}

}  // namespace

bool available() {
  return result().available;
}

std::string unavailable_reason() {
  return result().reason;
}

bool enable(WebKitWebContext* context) {
  if (!available()) return false;
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  return true;
}

}  // namespace orlume::platform::gtk::sandbox
