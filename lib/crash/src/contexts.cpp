/*
 * Adds operating system and device contexts to an event, both built from a single uname call. A
 * context already present under the same key wins over the one built here.
 */
#include "orlume/crash/contexts.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>

namespace orlume::crash {
namespace {

json::Member text(std::string key, std::string value) {
  return json::Member{std::move(key), json::Value::string(std::move(value))};
}

json::Value os_context(const utsname& system) {
  return json::Value::object({text("type", "os"), text("name", system.sysname),
                              text("version", system.release), text("kernel_version", system.version)});
}

// The node name is the machine's own network name, so these events have to pass through scrub,
// which Client does after adding the contexts.
json::Value device_context(const utsname& system) {
  return json::Value::object(
      {text("type", "device"), text("arch", system.machine), text("name", system.nodename)});
}

void add_missing(Contexts& contexts, std::string name, json::Value value) {
  if (std::ranges::any_of(contexts.entries, [&](const json::Member& m) { return m.key == name; })) return;
  contexts.entries.push_back(json::Member{std::move(name), std::move(value)});
}

}  // namespace

void add_default_contexts(Event& event) {
  utsname system{};
  // Leaving before the contexts are created keeps the event unchanged when uname fails.
  if (uname(&system) != 0) return;
  if (!event.contexts) event.contexts = Contexts{};
  add_missing(*event.contexts, "os", os_context(system));
  add_missing(*event.contexts, "device", device_context(system));
}

}  // namespace orlume::crash
