#pragma once
// The daemon's navigation prompts: a social state may ask the application to open a link in the
// page. Each prompt carries a request id; a prompt is followed once, when its id is new. The prompt
// that is already there when a connection is made is old news: it is remembered, not followed.
// One tracker lives as long as one connection's forwarding task.

#include <cstdint>
#include <optional>

#include "orlume/link/link.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

struct NavigationPrompt {
  std::uint64_t request_id = 0;
  link::Link link;
};

class NavigationPrompts {
 public:
  // The connection's first social state: remembers its prompt without following it.
  void connected(const std::optional<NavigationPrompt>& prompt);
  // A later social state: follows its prompt when the id differs from the last one remembered.
  // A state without a prompt keeps the remembered id.
  void update(const platform::App& app, const std::optional<NavigationPrompt>& prompt);

 private:
  std::optional<std::uint64_t> last_followed_;
};

}  // namespace orlume::native
