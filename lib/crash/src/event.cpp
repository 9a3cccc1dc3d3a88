/*
 * Keeps an event's tags as an ordered list and converts tags and contexts to and from JSON.
 * Reading tags goes through Tags::set, so a repeated key still ends up as one entry, with the
 * later value. Both readers stop at the first member of a wrong kind and return an error instead
 * of a partial result.
 */
#include "orlume/crash/event.hpp"

#include <algorithm>

namespace orlume::crash {

// A known name keeps its place in the list; a new one goes to the end.
void Tags::set(std::string name, std::string value) {
  auto same = std::ranges::find(entries, name, &std::pair<std::string, std::string>::first);
  if (same != entries.end()) {
    same->second = std::move(value);
  } else {
    entries.emplace_back(std::move(name), std::move(value));
  }
}

// The result points into entries, so a later set that adds a tag can invalidate it.
const std::string* Tags::find(std::string_view name) const {
  auto same = std::ranges::find(entries, name, &std::pair<std::string, std::string>::first);
  return same == entries.end() ? nullptr : &same->second;
}

}  // namespace orlume::crash

namespace orlume::json {

Result<crash::Tags, ReadError> Codec<crash::Tags>::read(const Value& value) {
  if (!value.is_object()) return fail(error::invalid_type(value, "a map"));
  crash::Tags tags;
  for (const Member& member : value.as_object()) {
    const Value& v = member.value;
    // Numbers and booleans become text, so true is stored as "true" and written back as a string;
    // null, arrays and objects fail the read.
    if (v.is_string()) {
      tags.set(member.key, v.as_string());
    } else if (v.is_number()) {
      tags.set(member.key, std::string(v.number_text()));
    } else if (v.is_bool()) {
      tags.set(member.key, v.as_bool() ? "true" : "false");
    } else {
      return fail(error::invalid_type(v, "a string"));
    }
  }
  return tags;
}

Value Codec<crash::Tags>::to_value(const crash::Tags& tags) {
  Object members;
  members.reserve(tags.entries.size());
  for (const auto& [name, text] : tags.entries) members.push_back(Member{name, Value::string(text)});
  return Value::object(std::move(members));
}

Result<crash::Contexts, ReadError> Codec<crash::Contexts>::read(const Value& value) {
  if (!value.is_object()) return fail(error::invalid_type(value, "a map"));
  crash::Contexts contexts;
  for (const Member& member : value.as_object()) {
    if (!member.value.is_object()) return fail(error::invalid_type(member.value, "a map"));
    contexts.entries.push_back(member);
  }
  return contexts;
}

Value Codec<crash::Contexts>::to_value(const crash::Contexts& contexts) {
  return Value::object(contexts.entries);
}

}  // namespace orlume::json
