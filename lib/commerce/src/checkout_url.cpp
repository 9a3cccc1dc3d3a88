/*
 * Decides whether a text is a hosted checkout address by consuming it from left to right: origin,
 * path, session prefix, session id, then an optional fragment. Each step works on what the one
 * before left over, so their order matters. Length and bytes are checked over the whole text
 * first, which lets the later steps look at structure alone.
 */
#include "orlume/commerce/checkout_url.hpp"

#include <array>
#include <cstddef>

namespace orlume::sparks_purchase {

namespace {

constexpr std::string_view ORIGIN = "https://checkout.stripe.com";
constexpr std::array<std::string_view, 2> PATHS{"/c/pay/", "/g/pay/"};
constexpr std::array<std::string_view, 2> SESSION_PREFIXES{"cs_live_", "cs_test_"};
constexpr std::size_t MAX_LENGTH = 4'096;
// Characters a fragment may not hold besides a second '#'.
constexpr std::string_view FRAGMENT_REFUSED = "\"<>\\^`{|}#";

constexpr bool printable(char c) {
  // Bytes above 0x7F fail whether char is signed or not: 0xC3 is either negative or 195.
  return c >= 0x21 && c <= 0x7E;
}

constexpr bool id_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Removes `prefix` from the front of `text` when it starts with one of them.
template <std::size_t N>
constexpr bool take_one_of(std::string_view& text, const std::array<std::string_view, N>& prefixes) {
  for (std::string_view prefix : prefixes) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(prefix.size());
      return true;
    }
  }
  return false;
}

constexpr bool valid_session(std::string_view session) {
  // The prefix is cut from a local copy. "cs_live_" alone leaves nothing and is refused.
  if (!take_one_of(session, SESSION_PREFIXES) || session.empty()) return false;
  for (char c : session) {
    if (!id_character(c)) return false;
  }
  return true;
}

}  // namespace

bool valid_stripe_checkout_url(std::string_view url) noexcept {
  if (url.size() > MAX_LENGTH) return false;
  for (char c : url) {
    if (!printable(c)) return false;
  }
  if (!url.starts_with(ORIGIN)) return false;
  std::string_view rest = url.substr(ORIGIN.size());
  // The path has to follow the origin directly, which refuses ":443" or ".example" after the host.
  if (!take_one_of(rest, PATHS)) return false;
  const std::size_t hash = rest.find('#');
  // Without a '#', hash is npos and substr(0, npos) yields the whole rest. A '?' stays in the id
  // and is refused there.
  if (!valid_session(rest.substr(0, hash))) return false;
  if (hash == std::string_view::npos) return true;
  // An empty fragment passes, since nothing is found in it.
  return rest.substr(hash + 1).find_first_of(FRAGMENT_REFUSED) == std::string_view::npos;
}

}  // namespace orlume::sparks_purchase
