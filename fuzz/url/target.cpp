// The URL parser. Input: a URL, or "base\nurl" to parse one against the other. Properties: the
// serialisation of a parsed URL parses to the same serialisation, and its origin is unchanged.

#include "orlume/core/url.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

void check_stable(const url::Url& parsed) {
  const std::string href = parsed.href();
  auto again = url::Url::parse(href);
  require(again.has_value(), "a serialisation parses", href);
  require(again->href() == href, "a serialisation is stable", href);
  require(again->origin() == parsed.origin(), "the origin is stable", href);
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  auto text = fuzz::as_text(data, size);
  if (auto parsed = url::Url::parse(text)) fuzz::check_stable(*parsed);
  const auto newline = text.find('\n');
  if (newline == std::string_view::npos) return 0;
  auto base = url::Url::parse(text.substr(0, newline));
  if (!base) return 0;
  if (auto parsed = url::Url::parse(text.substr(newline + 1), &*base)) fuzz::check_stable(*parsed);
  return 0;
}
