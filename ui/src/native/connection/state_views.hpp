#pragma once
// The few members of the daemon's social state that the connection acts on (the account is read
// whole, as auth::Account). The state itself travels to the page whole; these views are read beside
// it, leniently.

#include <optional>
#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/native/links/navigation.hpp"

namespace orlume::native::connection {

struct PromptView {
  std::string request_id;
};

struct SocialView {
  std::optional<PromptView> consent;
  std::optional<PromptView> presentation;
  std::optional<NavigationPrompt> navigation;

  // The consent prompt's id, else the party presentation's.
  [[nodiscard]] std::optional<std::string> prompt_id() const {
    if (consent) return consent->request_id;
    if (presentation) return presentation->request_id;
    return std::nullopt;
  }
};

constexpr auto describe(json::tag<PromptView>) {
  return json::record<PromptView>("Prompt", json::lenient, json::member("requestId", &PromptView::request_id));
}
constexpr auto describe(json::tag<SocialView>) {
  return json::record<SocialView>("Snapshot", json::lenient,
                                  json::member("consent", &SocialView::consent, json::absent_as_null),
                                  json::member("presentation", &SocialView::presentation, json::absent_as_null),
                                  json::member("navigation", &SocialView::navigation, json::absent_as_null));
}

}  // namespace orlume::native::connection
