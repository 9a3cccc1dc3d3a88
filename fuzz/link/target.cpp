// The in-app link reader (links in the daemon's navigation prompts). Property: a link read from
// text writes back to text that reads to the same link, and writing is stable.

#include "orlume/link/link.hpp"
#include "property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  auto link = json::read_text<link::Link>(fuzz::as_text(data, size));
  if (!link) return 0;
  auto text = json::write(*link);
  fuzz::require(text.has_value(), "a read link can be written");
  auto again = json::read_text<link::Link>(*text);
  fuzz::require(again.has_value() && *again == *link, "a written link reads back the same", *text);
  auto twice = json::write(*again);
  fuzz::require(twice.has_value() && *twice == *text, "writing a link is stable", *text);
  return 0;
}
