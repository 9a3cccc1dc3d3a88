#pragma once
// The daemon's prompts in the pushed social states of one connection. A consent or party prompt
// raises the main window above a running game; a navigation prompt is followed as an in-app link.
// Each is acted on once per new request id. The connection's first state only sets the baseline
// for navigation: a prompt already pending then is remembered, not followed.

#include <memory>
#include <optional>
#include <string>

#include "orlume/native/connection/neighbours.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::native::social {

class Prompts {
 public:
  // The first state of a connection.
  void first(const platform::App& app, const orlume::auth::social::Snapshot& state);
  // Every later state on the same connection.
  void next(const platform::App& app, const orlume::auth::social::Snapshot& state);

 private:
  void raise_for_new_prompt(const platform::App& app, const orlume::auth::social::Snapshot& state);

  std::optional<std::string> last_prompt_;
  std::optional<std::string> last_navigation_;
};

// What the application registers for a connection's social states: its first state starts the inbox
// alerts and sets the prompts' baseline; the returned watch does both for every later state.
[[nodiscard]] std::unique_ptr<SocialWatch> watch(const platform::App& app,
                                                 const orlume::auth::social::Snapshot& first);

}  // namespace orlume::native::social
