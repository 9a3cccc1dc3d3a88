#include "orlume/library/web_game.hpp"

namespace orlume::auth::web_game {

bool allows_navigation(const Launch& launch, const url::Url& target) {
  const auto home = url::Url::parse(launch.url);
  if (!home) return false;
  // An opaque origin equals nothing, not even itself.
  if (!home->same_origin(target)) return false;
  if (!target.username().empty() || !target.password().empty()) return false;
  // A prefix of the serialised path, with no segment boundary required: /a/b admits /a/bc.
  return target.pathname().starts_with(home->pathname());
}

}  // namespace orlume::auth::web_game
