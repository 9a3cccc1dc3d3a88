/*
 * Adds one form-encoded pair to an address's query, keeping the existing query and fragment; an
 * address that does not parse gives no result.
 */
#include "orlume/native/links/destination_query.hpp"

#include <array>

#include "orlume/core/url.hpp"

namespace orlume::native {

std::optional<std::string> with_query_pair(std::string_view address, std::string_view name,
                                           std::string_view value) {
  auto parsed = url::Url::parse(address);
  if (!parsed) return std::nullopt;
  std::string result = parsed->href();
  const std::optional<std::string_view> fragment = parsed->fragment();
  // The extra 1 is the "#". The fragment must come off first so the pair lands before it: "?x=1#f"
  // becomes "?x=1&q=v#f".
  if (fragment) result.resize(result.size() - fragment->size() - 1);
  const std::optional<std::string_view> query = parsed->query();
  if (!query) {
    result += '?';
  } else if (!query->empty()) {
    result += '&';
  }
  result += url::form_urlencoded_serialize(std::array{url::FormPair{std::string(name), std::string(value)}});
  if (fragment) {
    result += '#';
    result += *fragment;
  }
  return result;
}

}  // namespace orlume::native
