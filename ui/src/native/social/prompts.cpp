/*
 * Brings the application over a running game for a new prompt and follows navigation requests,
 * each once in a row by its id. The watch function feeds the opening snapshot to first, and the
 * returned object feeds the later ones to next.
 */
#include "orlume/native/social/prompts.hpp"

#include "orlume/native/links/delivery.hpp"
#include "orlume/native/social/observe_social.hpp"

namespace orlume::native::social {

void Prompts::raise_for_new_prompt(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  auto prompt = state.prompt_id();
  // A snapshot without a prompt leaves last_prompt_ alone, so the same id coming back after a gap
  // does not raise the window again.
  if (!prompt || prompt == last_prompt_) return;
  last_prompt_ = std::move(prompt);
  present_over_game(app);
}

void Prompts::first(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  raise_for_new_prompt(app, state);
  // A request already present at the start is only remembered; next then skips it instead of
  // following an old link.
  if (state.navigation) last_navigation_ = state.navigation->request_id;
}

void Prompts::next(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  raise_for_new_prompt(app, state);
  if (!state.navigation || state.navigation->request_id == last_navigation_) return;
  last_navigation_ = state.navigation->request_id;
  follow_link(app, state.navigation->link);
}

namespace {

class PromptsAndAlerts final : public SocialWatch {
 public:
  void next(const platform::App& app, const orlume::auth::social::Snapshot& state) override {
    integration::observe_social(app, state);
    prompts_.next(app, state);
  }
  Prompts& prompts() { return prompts_; }

 private:
  Prompts prompts_;
};

}  // namespace

std::unique_ptr<SocialWatch> watch(const platform::App& app, const orlume::auth::social::Snapshot& first) {
  integration::observe_social(app, first);
  auto watching = std::make_unique<PromptsAndAlerts>();
  watching->prompts().first(app, first);
  return watching;
}

}  // namespace orlume::native::social
