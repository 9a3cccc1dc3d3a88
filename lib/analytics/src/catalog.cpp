/*
 * Turns the catalogue's JSON text into lookup tables of events, property rules and name sets.
 * Catalog::parse() reads the document loosely, then builds each event through definition_of(),
 * which merges every property's rule with the shared one it refers to and hands the result to
 * spec_of(). The first bad pattern or event without properties ends the parse with an error.
 * embedded_catalog() runs this once and keeps the result for the life of the process.
 */
#include "orlume/analytics/catalog.hpp"

// GCC 12 misreads the inlined destructor of a std::expected whose error holds a std::string as a
// delete of a stack object (-Wfree-nonheap-object, GCC bug 105651). Remove when GCC 13 is the floor.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

#include <re2/re2.h>

#include <mutex>
#include <utility>

#include "orlume/analytics/embedded_catalog.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/log.hpp"

namespace orlume::analytics {

namespace {

// The parts of the document the program reads; each is taken loosely (a missing or mistyped part
// is empty), so they stay JSON values here.
struct Document {
  json::Value values;
  json::Value events;
  json::Value screens;
  json::Value never_send;
  json::Value stamped;
};

constexpr auto describe(json::tag<Document>) {
  return json::record<Document>("analytics::Catalog", json::lenient,
                                json::member("values", &Document::values, json::defaulted),
                                json::member("events", &Document::events, json::defaulted),
                                json::member("screens", &Document::screens, json::defaulted),
                                json::member("never_send", &Document::never_send, json::defaulted),
                                json::member("stamped", &Document::stamped, json::defaulted));
}

// A missing value or one that is no array gives an empty set, and items that are not strings are
// skipped.
NameSet strings_in(const json::Value* array) {
  NameSet names;
  if (array == nullptr || !array->is_array()) return names;
  for (const auto& item : array->as_array()) {
    if (item.is_string()) names.insert(item.as_string());
  }
  return names;
}

NameSet member_names(const json::Value& object) {
  NameSet names;
  if (!object.is_object()) return names;
  for (const auto& member : object.as_object()) names.insert(member.key);
  return names;
}

// The shared rule that "ref" names, with the property's own members copied over it.
json::Object merged_rule(const json::Value& values, const json::Value& own) {
  // Works on a copy, so the shared rule stays unchanged for other properties. With a shared rule
  // of type "string" and required false, a property giving that ref and required true ends up as
  // type "string", required true, plus the ref member itself. A ref that names no shared object
  // adds nothing, and the property's own members stand alone.
  json::Object merged;
  const json::Value* ref = own.find("ref");
  if (ref != nullptr && ref->is_string()) {
    const json::Value* shared = values.find(ref->as_string());
    if (shared != nullptr && shared->is_object()) merged = shared->as_object();
  }
  if (!own.is_object()) return merged;
  for (const auto& member : own.as_object()) {
    auto same_key = [&](const json::Member& m) { return m.key == member.key; };
    auto existing = std::find_if(merged.begin(), merged.end(), same_key);
    if (existing != merged.end()) {
      existing->value = member.value;
    } else {
      merged.push_back(member);
    }
  }
  return merged;
}

// Demands a real JSON true; the string "true" or a number counts as false.
bool is_true(const json::Value* value) {
  return value != nullptr && value->is_bool() && value->as_bool();
}

bool is_text(const json::Value* value, std::string_view text) {
  return value != nullptr && value->is_string() && value->as_string() == text;
}

// Reads the merged rule into a Spec. Only a pattern that does not compile is an error; other
// missing or mistyped members leave their defaults.
Result<Spec, CatalogError> spec_of(const json::Object& members) {
  const json::Value rule = json::Value::object(members);
  Spec spec;
  if (const json::Value* pattern = rule.find("pattern"); pattern != nullptr && pattern->is_string()) {
    RE2::Options options;
    // The engine's message is returned to the caller, so RE2 need not log it as well.
    options.set_log_errors(false);
    auto compiled = std::make_shared<const RE2>(pattern->as_string(), options);
    if (!compiled->ok()) return fail(CatalogError{compiled->error()});
    spec.pattern = std::move(compiled);
  }
  spec.required = is_true(rule.find("required"));
  spec.boolean = is_text(rule.find("type"), "boolean");
  // An enum counts only for type "string". Without one, allowed stays unset, which differs from an
  // empty set: an enum that is not an array gives a set with no names in it.
  if (is_text(rule.find("type"), "string")) {
    if (const json::Value* allowed = rule.find("enum"); allowed != nullptr)
      spec.allowed = strings_in(allowed);
  }
  spec.screen = is_true(rule.find("screen"));
  return spec;
}

Result<Definition, CatalogError> definition_of(const json::Value& values, const json::Value& declaration) {
  const json::Value* properties = declaration.find("properties");
  if (properties == nullptr || !properties->is_object()) return fail(CatalogError{"no properties"});
  Definition definition;
  for (const auto& [name, rule] : properties->as_object()) {
    // ORLUME_TRY passes a failed rule's error up, so one bad property fails the whole event and,
    // through parse(), the whole catalogue.
    definition.properties.insert_or_assign(name, ORLUME_TRY(spec_of(merged_rule(values, rule))));
  }
  definition.surfaces = strings_in(declaration.find("surfaces"));
  return definition;
}

}  // namespace

Result<Catalog, CatalogError> Catalog::parse(std::string_view text) {
  auto document = json::read_text<Document>(text);
  if (!document) return fail(CatalogError{std::move(document.error().text)});
  // A missing or mistyped "values" becomes an empty object, so merged_rule() can look up refs in
  // it and simply find none. Missing events, by contrast, are an error.
  const json::Value values = document->values.is_object() ? document->values : json::Value::object({});
  if (!document->events.is_object()) return fail(CatalogError{"no events"});
  Catalog catalog;
  for (const auto& [name, declaration] : document->events.as_object()) {
    catalog.events.insert_or_assign(name, ORLUME_TRY(definition_of(values, declaration)));
  }
  catalog.screens = strings_in(&document->screens);
  catalog.never_send = strings_in(document->never_send.find("properties"));
  // Here the member names matter, not their values; never_send above is instead an array under
  // "properties".
  catalog.stamped = member_names(document->stamped);
  return catalog;
}

const Catalog& embedded_catalog() {
  // The language initialises a local static once even when several threads arrive together, and
  // later calls return the same object, so references to it stay valid while the program runs.
  static const Catalog catalog = [] {
    auto parsed = Catalog::parse(embedded_catalog_text());
    if (!parsed) {
      // The reason is logged before the panic, since the caller receives no error to report.
      log::error("orlume_desktop_daemon::analytics", "the embedded catalog is valid",
                 {{"reason", parsed.error().text}});
      log::panic();
    }
    return std::move(*parsed);
  }();
  return catalog;
}

}  // namespace orlume::analytics
