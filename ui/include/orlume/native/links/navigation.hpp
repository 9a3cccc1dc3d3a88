#pragma once
// The daemon's navigation prompts: a social state may ask the application to open a link in the
// page. Each prompt carries a request id; a prompt is followed once, when its id is new. The prompt
// that is already there when a connection is made is old news: it is remembered, not followed.
// One tracker lives as long as one connection's forwarding task.

#include <optional>
#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// The social state's "navigation" member. The link is read only when the prompt is followed
// (link::Link has no empty value to start a record from).
struct NavigationPrompt {
  std::string request_id;
  json::Value link;
};

constexpr auto describe(json::tag<NavigationPrompt>) {
  return json::record<NavigationPrompt>("Navigation", json::lenient,
                                        json::member("requestId", &NavigationPrompt::request_id),
                                        json::member("link", &NavigationPrompt::link));
}

class NavigationPrompts {
 public:
  // The connection's first social state: remembers its prompt without following it.
  void connected(const std::optional<NavigationPrompt>& prompt);
  // A later social state: when its prompt's id differs from the last one remembered, reads the
  // link, remembers the id and follows the link. A state without a prompt keeps the remembered id.
  // False when the link cannot be read: the state is unreadable, and nothing is remembered.
  [[nodiscard]] bool update(const platform::App& app, const std::optional<NavigationPrompt>& prompt);

 private:
  std::optional<std::string> last_followed_;
};

}  // namespace orlume::native
