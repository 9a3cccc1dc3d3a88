/*
 * Converts tagged unions between JSON and C++ variants, in the internal form (tag among the
 * members) and the external form (tag as the key around a body, or alone as a string). Reading
 * first resolves the tag to a position in the description's names, then with_kind turns that
 * runtime position into a compile-time kind, whose members the record walker reads. Writing goes
 * the other way: the variant's index selects the name and std::visit supplies the kind. Names and
 * variant alternatives must therefore stay in the same order.
 */
#pragma once
// The generic reader and writer of tagged unions (std::variant of kinds).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/detail/enum_codec.hpp"
#include "orlume/core/json/detail/record_codec.hpp"

namespace orlume::json::detail {

// A kind without a description is a plain empty struct: no members, further ones ignored.
template <typename A>
constexpr auto kind_description() {
  // Returned by value in both branches. That is sound for record_rows(), whose static table copies
  // the description it is first given, so no row points into this temporary.
  if constexpr (Described<A>) {
    return description<A>;
  } else {
    // Without this check, the members of an undescribed kind would be dropped silently on writing
    // and ignored on reading.
    static_assert(std::is_empty_v<A>, "a union kind with members needs a description");
    return record<A>("", lenient);
  }
}

// Zero both for an undescribed kind and for a described one without members, so the external form
// treats the two alike, as unit kinds.
template <typename A>
constexpr std::size_t kind_member_count() {
  if constexpr (Described<A>) {
    return std::decay_t<decltype(description<A>)>::size;
  } else {
    return 0;
  }
}

// Calls `visit` for the one kind at `index`. The fold tests I = 0, 1, 2... and stops at the match,
// because the comma expression yields true: with index 1 of three kinds, the third is not tested.
// The visitor gets the position as well as the type, so U is built by position and two
// alternatives of the same type stay distinct.
template <typename U, typename Visit>
Result<U, ReadError> with_kind(std::size_t index, Visit&& visit) {
  // Stays as a failure with empty text if `index` matches no kind.
  Result<U, ReadError> result = fail(ReadError{});
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)((index == I &&
            (result = visit(std::in_place_index<I>, tag<std::variant_alternative_t<I, variant_of<U>>>{}),
             true)) ||
           ...);
  }
  (std::make_index_sequence<std::variant_size_v<variant_of<U>>>());
  return result;
}

template <typename U, typename A, std::size_t I>
RecordLabel kind_label(const auto& description) {
  if constexpr (Described<A>) return RecordLabel{description.name, json::description<A>.name};
  return RecordLabel{description.name, description.names[I], true};
}

// Internally tagged: the tag anywhere among the members; or [tag, member values...].
template <typename U, typename... Kinds>
Result<U, ReadError> read_internal(const UnionDescription<U, Tagging::internal, Kinds...>& description,
                                   const Value& value) {
  const VariantChoice choice{description.names, description.options.has(index_form), "variant identifier"};
  if (value.is_object()) {
    const Object& members = value.as_object();
    const Value* tag_value = nullptr;
    std::size_t index = 0;
    for (const Member& member : members) {
      if (member.key != description.tag) continue;
      // The loop runs on after the tag is found so that a second one is refused. A bad value in
      // the first tag is reported before a later duplicate is noticed.
      if (tag_value) return fail(error::duplicate_field(description.tag));
      tag_value = &member.value;
      index = ORLUME_TRY(choice.choose(member.value));
    }
    if (!tag_value) return fail(error::missing_field(description.tag));
    return with_kind<U>(
        index, [&]<std::size_t I, typename A>(std::in_place_index_t<I> at, tag<A>) -> Result<U, ReadError> {
          // All members are passed on, tag included; naming the tag as the one to skip keeps it
          // from being treated as a member of the kind.
          return U(at, ORLUME_TRY(read_members(kind_description<A>(), members, description.tag)));
        });
  }
  if (value.is_array() && description.options.has(array_form)) {
    const Array& items = value.as_array();
    if (items.empty()) return fail(error::missing_field(description.tag));
    const std::size_t index = ORLUME_TRY(choice.choose(items.front()));
    // The emptiness check above keeps `size() - 1` from wrapping. An array holding just the tag
    // gives an empty span, leaving read_sequence to decide whether the kind's members may be
    // missing.
    const std::span<const Value> rest(items.data() + 1, items.size() - 1);
    return with_kind<U>(
        index, [&]<std::size_t I, typename A>(std::in_place_index_t<I> at, tag<A>) -> Result<U, ReadError> {
          return U(at,
                   ORLUME_TRY(read_sequence(kind_description<A>(), rest, kind_label<U, A, I>(description))));
        });
  }
  return fail(error::invalid_type(value, "internally tagged enum " + std::string(description.name)));
}

// Externally tagged: "name" for kinds without members, {"name": body} otherwise.
template <typename U, typename... Kinds>
Result<U, ReadError> read_external(const UnionDescription<U, Tagging::external, Kinds...>& description,
                                   const Value& value) {
  const VariantChoice choice{description.names, description.options.has(index_form), "string or map"};
  if (value.is_string()) {
    const std::size_t index = ORLUME_TRY(choice.choose(value));
    return with_kind<U>(
        index, [&]<std::size_t I, typename A>(std::in_place_index_t<I> at, tag<A>) -> Result<U, ReadError> {
          if constexpr (kind_member_count<A>() == 0) {
            return U(at, A{});
          } else {
            // A bare name is refused for a kind with members, even when all of them are optional.
            return fail(error::invalid_type("unit variant", kind_label<U, A, I>(description).text()));
          }
        });
  }
  if (value.is_object()) {
    // Both {} and an object with two keys fail here, so front() below has exactly one member to
    // return.
    if (value.as_object().size() != 1) return fail(error::invalid_value("map", "map with a single key"));
    const Member& only = value.as_object().front();
    const std::size_t index = ORLUME_TRY(choice.choose_name(only.key));
    return with_kind<U>(
        index, [&]<std::size_t I, typename A>(std::in_place_index_t<I> at, tag<A>) -> Result<U, ReadError> {
          const RecordLabel label = kind_label<U, A, I>(description);
          if constexpr (kind_member_count<A>() == 0) {
            // A unit kind's body may be null, or {} unless null_unit_body is set; anything else is
            // an error.
            const bool empty_object = only.value.is_object() && only.value.as_object().empty();
            if (only.value.is_null() || (empty_object && !description.options.has(null_unit_body)))
              return U(at, A{});
            return fail(error::invalid_type(only.value, label.unit_text()));
          } else {
            return U(at, ORLUME_TRY(read_record(kind_description<A>(), only.value, label)));
          }
        });
  }
  return fail(error::invalid_type(value, "string or map"));
}

template <typename U, Tagging tagging, typename... Kinds>
Value union_to_value(const UnionDescription<U, tagging, Kinds...>& description, const U& item) {
  return std::visit(
      [&]<typename A>(const A& kind) -> Value {
        // The cast reaches the std::variant itself, as U may be a type derived from it.
        const std::string name(description.names[static_cast<const variant_of<U>&>(item).index()]);
        if constexpr (tagging == Tagging::internal) {
          Object out;
          out.reserve(1 + kind_member_count<A>());
          out.push_back(Member{std::string(description.tag), Value::string(name)});
          append_members(kind_description<A>(), kind, out);
          return Value::object(std::move(out));
        } else if constexpr (kind_member_count<A>() == 0) {
          return Value::string(name);
        } else {
          Object out;
          out.push_back(Member{name, record_to_value(kind_description<A>(), kind)});
          return Value::object(std::move(out));
        }
      },
      static_cast<const variant_of<U>&>(item));
}

// The text form of union_to_value().
template <typename U, Tagging tagging, typename... Kinds>
Result<void, WriteError> write_union(const UnionDescription<U, tagging, Kinds...>& description, const U& item,
                                     std::string& out) {
  return std::visit(
      [&]<typename A>(const A& kind) -> Result<void, WriteError> {
        const std::string_view name = description.names[static_cast<const variant_of<U>&>(item).index()];
        if constexpr (tagging == Tagging::internal) {
          put(out, '{');
          ORLUME_TRY(write_string_to(out, description.tag));
          put(out, ':');
          ORLUME_TRY(write_string_to(out, name));
          // The tag is already written, so the kind's first member needs a comma before it. A kind
          // without members leaves just the tag in the braces.
          bool first = false;
          ORLUME_TRY(write_members_from(record_rows(kind_description<A>()), &kind, out, first));
          put(out, '}');
          return {};
        } else if constexpr (kind_member_count<A>() == 0) {
          return write_string_to(out, name);
        } else {
          put(out, '{');
          ORLUME_TRY(write_string_to(out, name));
          put(out, ':');
          ORLUME_TRY(write_record(kind_description<A>(), kind, out));
          put(out, '}');
          return {};
        }
      },
      static_cast<const variant_of<U>&>(item));
}

}  // namespace orlume::json::detail
