#pragma once
// The event catalogue: which events exist, on which surfaces, and the rule of each property.
// Parsed once per process from the document compiled into the program.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "orlume/core/result.hpp"

namespace re2 {
class RE2;
}

namespace orlume::analytics {

using NameSet = std::set<std::string, std::less<>>;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
template <typename V>
using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// The rule of one property.
struct Spec {
  std::optional<NameSet> allowed;
  std::shared_ptr<const re2::RE2> pattern;  // searched for anywhere in the value
  bool required = false;
  bool boolean = false;
  bool screen = false;
};

struct Definition {
  NameMap<Spec> properties;
  NameSet surfaces;
};

// Why a catalogue text did not parse.
struct CatalogError {
  std::string text;
  bool operator==(const CatalogError&) const = default;
};

struct Catalog {
  NameMap<Definition> events;
  NameSet screens;
  NameSet never_send;
  NameSet stamped;

  // The error is the JSON reader's or the regular-expression engine's text, or "no events" /
  // "no properties".
  [[nodiscard]] static Result<Catalog, CatalogError> parse(std::string_view text);
};

// The catalogue compiled into the program, parsed on first use. A catalogue that does not parse
// is a defect of the build and stops the program.
const Catalog& embedded_catalog();

}  // namespace orlume::analytics
