// The record kit's value reader. Properties: a value read from text writes back to text that reads
// to the same value, and writing that value again gives the same text. A parsed document lies in
// an arena its outermost value holds: a copy of it, and each of its parts moved out of it, still
// write the same once the document and its text are gone.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "property.hpp"

namespace {

using namespace orlume;

// The document's parts (items or member values) and their texts, the parts moved out of it.
void check_parts_outlive_their_document(json::Value document) {
  std::vector<json::Value*> parts;
  if (document.is_array()) {
    for (json::Value& item : document.as_array()) parts.push_back(&item);
  } else if (document.is_object()) {
    for (json::Member& member : document.as_object()) parts.push_back(&member.value);
  }
  std::vector<std::string> texts;
  for (const json::Value* part : parts) texts.push_back(json::write(*part).value_or("<unwritable>"));
  std::vector<json::Value> moved;
  for (json::Value* part : parts) moved.push_back(std::move(*part));
  document = json::Value::null();
  for (std::size_t i = 0; i < moved.size(); ++i)
    fuzz::require(json::write(moved[i]).value_or("<unwritable>") == texts[i],
                  "a part moved out of its document writes the same once the document is gone", texts[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto source = std::make_unique<std::string>(fuzz::as_text(data, size));
  auto value = json::parse(*source);
  source.reset();
  if (!value) return 0;
  auto text = json::write(*value);
  fuzz::require(text.has_value(), "a read value can be written", text ? "" : text.error().text);
  auto again = json::parse(*text);
  fuzz::require(again.has_value(), "written text reads back", *text);
  fuzz::require(*again == *value, "written text reads back to the same value", *text);
  auto twice = json::write(*again);
  fuzz::require(twice.has_value() && *twice == *text, "writing is stable", *text);

  const json::Value copy = *value;
  check_parts_outlive_their_document(std::move(*value));
  fuzz::require(json::write(copy) == *text, "a copy writes the same once its document is gone", *text);
  return 0;
}
