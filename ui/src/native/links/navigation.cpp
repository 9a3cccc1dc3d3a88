/*
 * Follows the link of a navigation prompt, skipping a prompt whose request id was the last one
 * followed.
 */
#include "orlume/native/links/navigation.hpp"

#include "orlume/link/link.hpp"
#include "orlume/native/links/delivery.hpp"

namespace orlume::native {

// A prompt already present on connecting is marked as followed without opening its link.
void NavigationPrompts::connected(const std::optional<NavigationPrompt>& prompt) {
  if (prompt) last_followed_ = prompt->request_id;
}

bool NavigationPrompts::update(const platform::App& app, const std::optional<NavigationPrompt>& prompt) {
  if (!prompt || last_followed_ == prompt->request_id) return true;
  auto link = json::read<link::Link>(prompt->link);
  if (!link) return false;
  // Recorded only after the link was read, so an unreadable one keeps returning false.
  last_followed_ = prompt->request_id;
  follow_link(app, std::move(*link));
  return true;
}

}  // namespace orlume::native
