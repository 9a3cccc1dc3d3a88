#include "orlume/native/social/prompts.hpp"

#include "orlume/native/connection/connect.hpp"
#include "orlume/native/links/delivery.hpp"

namespace orlume::native::social {

void Prompts::raise_for_new_prompt(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  auto prompt = state.prompt_id();
  if (!prompt || prompt == last_prompt_) return;
  last_prompt_ = std::move(prompt);
  present_over_game(app);
}

void Prompts::first(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  raise_for_new_prompt(app, state);
  if (state.navigation) last_navigation_ = state.navigation->request_id;
}

void Prompts::next(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  raise_for_new_prompt(app, state);
  if (!state.navigation || state.navigation->request_id == last_navigation_) return;
  last_navigation_ = state.navigation->request_id;
  follow_link(app, state.navigation->link);
}

}  // namespace orlume::native::social
