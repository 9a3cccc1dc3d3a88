// The record kit's value reader. Property: a value read from text writes back to text that reads
// to the same value, and writing that value again gives the same text.

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  auto value = json::parse(fuzz::as_text(data, size));
  if (!value) return 0;
  auto text = json::write(*value);
  fuzz::require(text.has_value(), "a read value can be written", text ? "" : text.error().text);
  auto again = json::parse(*text);
  fuzz::require(again.has_value(), "written text reads back", *text);
  fuzz::require(*again == *value, "written text reads back to the same value", *text);
  auto twice = json::write(*again);
  fuzz::require(twice.has_value() && *twice == *text, "writing is stable", *text);
  return 0;
}
