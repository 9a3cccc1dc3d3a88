#include "orlume/native/links/navigation.hpp"

#include "orlume/native/links/delivery.hpp"

namespace orlume::native {

void NavigationPrompts::connected(const std::optional<NavigationPrompt>& prompt) {
  if (prompt) last_followed_ = prompt->request_id;
}

void NavigationPrompts::update(const platform::App& app, const std::optional<NavigationPrompt>& prompt) {
  if (!prompt || last_followed_ == prompt->request_id) return;
  last_followed_ = prompt->request_id;
  follow_link(app, prompt->link);
}

}  // namespace orlume::native
