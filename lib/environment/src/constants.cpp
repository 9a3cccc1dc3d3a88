/*
 * Derives two values from the settings: the updater key without surrounding white space, and the
 * website address for resetting a password.
 */
#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view Environment::updater_public_key() const {
  // Only the view shrinks; the emptiness checks keep front() and back() off an empty view when the
  // key is all white space.
  std::string_view key = values().updater_public_key;
  while (!key.empty() && is_white_space(key.front())) key.remove_prefix(1);
  while (!key.empty() && is_white_space(key.back())) key.remove_suffix(1);
  return key;
}

PasswordReset Environment::password_reset() const {
  return PasswordReset{PasswordReset::Website{settings().account_website_origin + "/auth/forgot-password"}};
}

}  // namespace orlume::environment
