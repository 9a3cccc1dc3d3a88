#pragma once
// Shapes: what a described type looks like when the writer writes it, as plain JSON, walked from
// the same descriptions the reader and writer use. Tools print them (`orlume-probe shapes`) so the
// page's types are generated from the records, never typed again by hand.
//
//   json::Shapes shapes;
//   json::Value game = shapes.of<Game>();     // {"ref": "catalog::Game"}
//   json::Value all = shapes.definitions();   // every described type reached, by C++ name
//
// A type expression is one of "string", "boolean", "integer", "number", "json" (any JSON value),
// {"nullable": T}, {"list": T}, {"ref": NAME} or {"all_of": [T...]} (members of several records
// side by side). A definition is {"record": ...}, {"enum": ...} or {"union": ...}: see define_*().
// A leaf with a codec of its own says its shape by specialising json::LeafShape.
//
// Each type gets one small routine that lays its description out as a table (keys, presences, the
// routines of the member or kind types); the shared routines of Shapes build the JSON from it, so a
// type costs a few rows, not a copy of the builder.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json_rfc3339.hpp"
#include "orlume/core/json_secret.hpp"

namespace orlume::json {

class Shapes;

// A type's shape routine: its type expression, defining what it reaches on the way.
using ShapeRoutine = Value (*)(Shapes&);

// A leaf's type expression. Unknown leaves are "json": the page reads them as any JSON value.
template <typename T>
struct LeafShape {
  static Value of(Shapes&) { return Value::string("json"); }
};
template <>
struct LeafShape<Secret> {
  static Value of(Shapes&) { return Value::string("string"); }
};
template <>
struct LeafShape<UtcTime> {
  static Value of(Shapes&) { return Value::string("string"); }
};

// One member of a record's definition.
struct MemberShape {
  std::string_view key;
  ShapeRoutine type = nullptr;
  std::string_view presence;
  // The written default of a member that defaults to a value; null otherwise.
  Value (*default_value)(const void* presence) = nullptr;
  const void* presence_value = nullptr;
};

// One kind of a union's definition; `type` is null for a kind without members.
struct KindShape {
  std::string_view name;
  ShapeRoutine type = nullptr;
};

class Shapes {
 public:
  // T's type expression; a described type (and every type it reaches) is defined on the way.
  template <typename T>
  Value of();

  // Every described type reached so far, by C++ name, in the order first reached.
  Value definitions() const { return Value::object(definitions_); }

  // The shared builders the per-type routines call.
  // {"ref": NAME}, defining NAME with `define` the first time it is reached.
  Value reference(std::string_view name, ShapeRoutine define);
  // {"nullable": T} or {"list": T}.
  Value wrap(std::string_view how, ShapeRoutine inner);
  // {"all_of": [T...]}
  Value all_of(std::span<const ShapeRoutine> parts);
  // {"record": NAME, "strict": B, "members": [{"key", "type", "presence"[, "default"]}...]}
  Value define_record(std::string_view name, bool strict, std::span<const MemberShape> members);
  // {"enum": NAME, "names": [...]}
  static Value define_enum(std::string_view name, std::span<const std::string_view> names);
  // {"union": NAME, "tag": KEY or null (externally tagged), "kinds": [{"name", "type"}...]} where a
  // kind without members has the type null.
  Value define_union(std::string_view name, std::optional<std::string_view> tag,
                     std::span<const KindShape> kinds);

 private:
  bool defined(std::string_view name) const;

  Object definitions_;
};

namespace detail {

// The C++ name of T without the leading `orlume::`, from the compiler's function signature.
template <typename T>
constexpr std::string_view type_name() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr std::size_t from = signature.find(marker) + marker.size();
  constexpr std::size_t to = signature.find_first_of(";]", from);
  constexpr std::string_view full = signature.substr(from, to - from);
  constexpr std::string_view prefix = "orlume::";
  return full.starts_with(prefix) ? full.substr(prefix.size()) : full;
}

template <typename T>
struct is_optional_shape : std::false_type {};
template <typename T>
struct is_optional_shape<std::optional<T>> : std::true_type {};

template <typename T>
struct is_all_of_shape : std::false_type {};
template <typename... Parts>
struct is_all_of_shape<AllOf<Parts...>> : std::true_type {};

template <typename T>
struct is_list_shape : std::false_type {};
template <typename T>
struct is_list_shape<std::vector<T>> : std::true_type {};

template <typename Presence, typename M>
constexpr std::string_view presence_name() {
  if constexpr (std::is_same_v<Presence, Automatic>)
    return is_optional_shape<M>::value ? "null_when_absent" : "required";
  else if constexpr (std::is_same_v<Presence, AbsentAsNull>)
    return "null_when_absent";
  else if constexpr (std::is_same_v<Presence, LeftOutWhenAbsent>)
    return "left_out_when_absent";
  else if constexpr (std::is_same_v<Presence, LeftOutWhenEmpty>)
    return "left_out_when_empty";
  else
    return "defaulted";
}

template <typename T>
Value shape_of(Shapes& shapes);

template <typename M, typename V>
Value default_value(const void* presence) {
  return Codec<M>::to_value(M(static_cast<const DefaultsTo<V>*>(presence)->value));
}

template <typename Owner, typename M, typename Presence>
MemberShape member_shape(const MemberDescription<Owner, M, Presence>& member) {
  MemberShape row{member.key, &shape_of<M>, presence_name<Presence, M>()};
  if constexpr (requires { member.presence.value; }) {
    row.default_value = &default_value<M, decltype(member.presence.value)>;
    row.presence_value = &member.presence;
  }
  return row;
}

template <typename A>
constexpr ShapeRoutine kind_shape() {
  if constexpr (Described<A>) {
    return &shape_of<A>;
  } else {
    return nullptr;
  }
}

template <typename T, typename... Members>
Value define(Shapes& shapes, const RecordDescription<T, Members...>& d) {
  const std::array<MemberShape, sizeof...(Members)> rows = d.members.apply([](const auto&... member) {
    return std::array<MemberShape, sizeof...(Members)>{member_shape(member)...};
  });
  return shapes.define_record(d.name, d.options.has(strict), rows);
}

template <typename E, std::size_t N>
Value define(Shapes&, const EnumDescription<E, N>& d) {
  return Shapes::define_enum(d.name, d.names);
}

template <typename U, Tagging tagging, typename... Kinds>
Value define(Shapes& shapes, const UnionDescription<U, tagging, Kinds...>& d) {
  std::array<KindShape, sizeof...(Kinds)> kinds{KindShape{{}, kind_shape<typename Kinds::type>()}...};
  for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i].name = d.names[i];
  return shapes.define_union(d.name, tagging == Tagging::internal ? std::optional(d.tag) : std::nullopt,
                             kinds);
}

template <typename T>
Value definition_of(Shapes& shapes) {
  return define(shapes, description<T>);
}

template <typename... Parts>
Value all_of(Shapes& shapes, AllOf<Parts...>*) {
  static constexpr ShapeRoutine parts[] = {&shape_of<Parts>...};
  return shapes.all_of(parts);
}

template <typename T>
Value shape_of(Shapes& shapes) {
  if constexpr (std::is_void_v<T>) {
    return Value::null();
  } else if constexpr (is_optional_shape<T>::value) {
    return shapes.wrap("nullable", &shape_of<typename T::value_type>);
  } else if constexpr (is_list_shape<T>::value) {
    return shapes.wrap("list", &shape_of<typename T::value_type>);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Value::string("string");
  } else if constexpr (std::is_same_v<T, bool>) {
    return Value::string("boolean");
  } else if constexpr (std::is_integral_v<T>) {
    return Value::string("integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    return Value::string("number");
  } else if constexpr (std::is_same_v<T, Value>) {
    return Value::string("json");
  } else if constexpr (is_all_of_shape<T>::value) {
    return all_of(shapes, static_cast<T*>(nullptr));
  } else if constexpr (requires { typename Codec<T>::writes_as; }) {
    return shape_of<typename Codec<T>::writes_as>(shapes);
  } else if constexpr (Described<T>) {
    return shapes.reference(type_name<T>(), &definition_of<T>);
  } else {
    return LeafShape<T>::of(shapes);
  }
}

}  // namespace detail

template <typename T>
Value Shapes::of() {
  return detail::shape_of<T>(*this);
}

}  // namespace orlume::json
