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
// side by side). A definition is {"record": ...}, {"enum": ...} or {"union": ...}: see define().
// A leaf with a codec of its own says its shape by specialising json::LeafShape.

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json_rfc3339.hpp"
#include "orlume/core/json_secret.hpp"

namespace orlume::json {

class Shapes;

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

inline Value object_of(std::initializer_list<std::pair<std::string_view, Value>> members) {
  Object out;
  out.reserve(members.size());
  for (const auto& [key, value] : members) out.push_back(Member{std::string(key), value});
  return Value::object(std::move(out));
}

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

}  // namespace detail

class Shapes {
 public:
  // T's type expression; a described type (and every type it reaches) is defined on the way.
  template <typename T>
  Value of() {
    if constexpr (std::is_void_v<T>) {
      return Value::null();
    } else if constexpr (detail::is_optional_shape<T>::value) {
      return detail::object_of({{"nullable", of<typename T::value_type>()}});
    } else if constexpr (detail::is_list_shape<T>::value) {
      return detail::object_of({{"list", of<typename T::value_type>()}});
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
    } else if constexpr (detail::is_all_of_shape<T>::value) {
      return all_of(static_cast<T*>(nullptr));
    } else if constexpr (requires { typename Codec<T>::writes_as; }) {
      return of<typename Codec<T>::writes_as>();
    } else if constexpr (Described<T>) {
      const std::string name(detail::type_name<T>());
      if (!defined(name)) {
        definitions_.push_back(Member{name, Value::null()});  // first, so a type may reach itself
        const std::size_t at = definitions_.size() - 1;
        Value definition = define(description<T>);
        definitions_[at].value = std::move(definition);
      }
      return detail::object_of({{"ref", Value::string(name)}});
    } else {
      return LeafShape<T>::of(*this);
    }
  }

  // Every described type reached so far, by C++ name, in the order first reached.
  Value definitions() const { return Value::object(definitions_); }

 private:
  bool defined(std::string_view name) const {
    for (const Member& member : definitions_)
      if (member.key == name) return true;
    return false;
  }

  template <typename... Parts>
  Value all_of(AllOf<Parts...>*) {
    Array parts;
    (parts.push_back(of<Parts>()), ...);
    return detail::object_of({{"all_of", Value::array(std::move(parts))}});
  }

  // {"record": NAME, "strict": B, "members": [{"key", "type", "presence"[, "default"]}...]}
  template <typename T, typename... Members>
  Value define(const RecordDescription<T, Members...>& d) {
    Array members;
    std::apply([&](const auto&... member) { (members.push_back(member_shape(member)), ...); }, d.members);
    return detail::object_of({{"record", Value::string(std::string(d.name))},
                              {"strict", Value::boolean(d.options.has(strict))},
                              {"members", Value::array(std::move(members))}});
  }

  template <typename Owner, typename M, typename Presence>
  Value member_shape(const MemberDescription<Owner, M, Presence>& member) {
    Object out;
    out.push_back(Member{"key", Value::string(std::string(member.key))});
    out.push_back(Member{"type", of<M>()});
    out.push_back(Member{"presence", Value::string(std::string(detail::presence_name<Presence, M>()))});
    if constexpr (requires { member.presence.value; }) {
      out.push_back(Member{"default", Codec<M>::to_value(M(member.presence.value))});
    }
    return Value::object(std::move(out));
  }

  // {"enum": NAME, "names": [...]}
  template <typename E, std::size_t N>
  Value define(const EnumDescription<E, N>& d) {
    Array names;
    for (std::string_view name : d.names) names.push_back(Value::string(std::string(name)));
    return detail::object_of(
        {{"enum", Value::string(std::string(d.name))}, {"names", Value::array(std::move(names))}});
  }

  // {"union": NAME, "tag": KEY or null (externally tagged), "kinds": [{"name", "type"}...]} where a
  // kind without members has the type null.
  template <typename U, Tagging tagging, typename... Kinds>
  Value define(const UnionDescription<U, tagging, Kinds...>& d) {
    Array kinds;
    std::size_t index = 0;
    (kinds.push_back(detail::object_of({{"name", Value::string(std::string(d.names[index++]))},
                                        {"type", kind_shape<typename Kinds::type>()}})),
     ...);
    return detail::object_of(
        {{"union", Value::string(std::string(d.name))},
         {"tag", tagging == Tagging::internal ? Value::string(std::string(d.tag)) : Value::null()},
         {"kinds", Value::array(std::move(kinds))}});
  }

  template <typename A>
  Value kind_shape() {
    if constexpr (Described<A>) {
      return of<A>();
    } else {
      return Value::null();
    }
  }

  Object definitions_;
};

}  // namespace orlume::json
