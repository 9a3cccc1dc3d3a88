/*
 * Decides whether a URL is this environment's authorize page by comparing parsed URLs, so capitals
 * in the host or a written-out default port make no difference.
 */
#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

constexpr std::string_view authorize_path = "/auth/v1/authorize";

}  // namespace

bool Environment::accepts_authorization_url(std::string_view text) const {
  const auto url = url::Url::parse(text);
  const auto expected = url::Url::parse(std::string(authorization_origin()) + std::string(authorize_path));
  if (!url || !expected) return false;
  // The query is not examined, but even an empty fragment counts as one.
  return url->same_origin(*expected) && url->pathname() == authorize_path && !url->has_credentials() &&
         !url->fragment();
}

}  // namespace orlume::environment
