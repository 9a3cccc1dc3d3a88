#pragma once
// Record descriptions: what a record, an enum or a tagged union looks like in JSON. A type is
// described by `constexpr auto describe(json::tag<T>)`, found by argument-dependent lookup:
//
//   constexpr auto describe(json::tag<Game>) {
//     return json::record<Game>("Game", json::lenient | json::array_form,
//         json::member("id", &Game::id),
//         json::member("artwork", &Game::artwork, json::absent_as_null),
//         json::member("cursor", &Game::cursor, json::left_out_when_absent),
//         json::member("homeEligible", &Game::home_eligible, json::defaults_to(true)));
//   }
//   constexpr auto describe(json::tag<Status>) {
//     return json::enumeration<Status>("Status", json::single_key_form,
//         json::named(Status::pending, "pending"), json::named(Status::paid, "paid"));
//   }
//   constexpr auto describe(json::tag<Action>) {  // Action = std::variant<Refresh, RequestFriend>
//     return json::internally_tagged<Action>("Action", "kind", json::array_form,
//         json::kind<Refresh>("refresh"), json::kind<RequestFriend>("request_friend"));
//   }

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace orlume::json {

template <typename T>
struct tag {};

// Shapes a description accepts. `strict` refuses unknown members (records); `array_form`
// accepts an array of member values in declaration order (records; [tag, members...] for
// internally tagged unions); `index_form` accepts the zero-based position in place of a name
// (enums, union tags); `single_key_form` accepts {"name": null} or {"name": {}} (enums);
// `null_unit_body` lets an externally tagged union's kinds without members take only null as
// their single-key body, refusing {"name": {}}.
struct Options {
  unsigned bits = 0;
  constexpr Options operator|(Options other) const { return Options{bits | other.bits}; }
  constexpr bool has(Options other) const { return (bits & other.bits) == other.bits; }
};
inline constexpr Options lenient{0};
inline constexpr Options strict{1};
inline constexpr Options array_form{2};
inline constexpr Options index_form{4};
inline constexpr Options single_key_form{8};
inline constexpr Options null_unit_body{16};

// ---- members ----

// Required, or for std::optional members: missing or null reads as nullopt, written as null.
struct Automatic {};
// std::optional member: missing or null reads as nullopt; nullopt is written as null.
struct AbsentAsNull {};
// std::optional member: missing or null reads as nullopt; nullopt is not written at all.
struct LeftOutWhenAbsent {};
// List member: missing reads as an empty list (null stays a type error); an empty list is not written.
struct LeftOutWhenEmpty {};
// Missing reads as this value (in the array form, may be left off at the end).
template <typename V>
struct DefaultsTo {
  V value;
};
// Missing reads as a value-initialised member.
struct Defaulted {};

inline constexpr AbsentAsNull absent_as_null{};
inline constexpr LeftOutWhenAbsent left_out_when_absent{};
inline constexpr Defaulted defaulted{};
inline constexpr LeftOutWhenEmpty left_out_when_empty{};
template <typename V>
constexpr DefaultsTo<V> defaults_to(V value) {
  return DefaultsTo<V>{value};
}

template <typename Owner, typename M, typename Presence>
struct MemberDescription {
  using owner_type = Owner;
  using member_type = M;
  using presence_type = Presence;
  std::string_view key;
  M Owner::*field;
  Presence presence;
};

template <typename Owner, typename M, typename Presence = Automatic>
constexpr MemberDescription<Owner, M, Presence> member(std::string_view key, M Owner::*field,
                                                       Presence presence = {}) {
  return {key, field, presence};
}

// ---- records ----

// A record's member descriptions, in order. A plain aggregate rather than std::tuple: every file
// that includes a description instantiates its type, and std::tuple's constructor constraints cost
// several times the rest of a description.
template <std::size_t Index, typename Member>
struct MemberSlot {
  Member member;
};

template <typename Indices, typename... Members>
struct MemberListOf;

template <std::size_t... Indices, typename... Members>
struct MemberListOf<std::index_sequence<Indices...>, Members...> : MemberSlot<Indices, Members>... {
  // Calls f with every member description, in order.
  template <typename F>
  constexpr decltype(auto) apply(F&& f) const {
    return std::forward<F>(f)(static_cast<const MemberSlot<Indices, Members>&>(*this).member...);
  }
};

template <typename... Members>
using MemberList = MemberListOf<std::index_sequence_for<Members...>, Members...>;

template <typename T, typename... Members>
struct RecordDescription {
  using type = T;
  static constexpr std::size_t size = sizeof...(Members);
  std::string_view name;
  Options options;
  MemberList<Members...> members;
  std::array<std::string_view, sizeof...(Members)> keys;
};

template <typename T, typename... Members>
constexpr RecordDescription<T, Members...> record(std::string_view name, Options options,
                                                  Members... members) {
  static_assert((std::is_same_v<typename Members::owner_type, T> && ...),
                "every member belongs to the record");
  return {name, options, MemberList<Members...>{{members}...}, {members.key...}};
}

// ---- enums ----

template <typename E>
struct EnumName {
  E value;
  std::string_view name;
};

template <typename E>
constexpr EnumName<E> named(E value, std::string_view name) {
  return {value, name};
}

template <typename E, std::size_t N>
struct EnumDescription {
  using type = E;
  std::string_view name;
  Options options;
  std::array<E, N> values;
  std::array<std::string_view, N> names;
};

template <typename E, typename... Names>
constexpr EnumDescription<E, sizeof...(Names)> enumeration(std::string_view name, Options options,
                                                           Names... names) {
  static_assert(std::is_enum_v<E> && (std::is_same_v<Names, EnumName<E>> && ...), "names of this enum");
  return {name, options, {names.value...}, {names.name...}};
}

// ---- tagged unions ----

// One kind of a union: the alternative type and its name. Alternatives are described records
// or, for kinds without members, plain empty structs.
template <typename A>
struct KindDescription {
  using type = A;
  std::string_view name;
};

template <typename A>
constexpr KindDescription<A> kind(std::string_view name) {
  return {name};
}

namespace detail {
// A union is a std::variant or a type derived from one (so two unions of the same kinds can
// have different descriptions).
template <typename... Alternatives>
std::variant<Alternatives...> variant_base(const std::variant<Alternatives...>&);
template <typename U>
using variant_of = decltype(variant_base(std::declval<const U&>()));

template <typename V, typename... Kinds>
struct kinds_match_alternatives : std::false_type {};
// clang-format off
template <typename... Alternatives, typename... Kinds>
  requires(sizeof...(Alternatives) == sizeof...(Kinds))
struct kinds_match_alternatives<std::variant<Alternatives...>, Kinds...>
    : std::bool_constant<(std::is_same_v<Alternatives, typename Kinds::type> && ...)> {};
// clang-format on
}  // namespace detail

enum class Tagging : unsigned char { internal, external };

template <typename U, Tagging tagging, typename... Kinds>
struct UnionDescription {
  using type = U;
  std::string_view name;
  std::string_view tag;  // the tag member's key; empty when externally tagged
  Options options;
  std::array<std::string_view, sizeof...(Kinds)> names;
};

// {"kind": "name", members...} with the tag anywhere among the members. Kinds are listed in the
// order of the std::variant's alternatives, which is their declaration order.
template <typename U, typename... Kinds>
constexpr UnionDescription<U, Tagging::internal, Kinds...> internally_tagged(std::string_view name,
                                                                             std::string_view tag,
                                                                             Options options,
                                                                             Kinds... kinds) {
  static_assert(detail::kinds_match_alternatives<detail::variant_of<U>, Kinds...>::value,
                "one kind per alternative, in the variant's order");
  return {name, tag, options, {kinds.name...}};
}

// "name" for kinds without members, {"name": {members...}} otherwise.
template <typename U, typename... Kinds>
constexpr UnionDescription<U, Tagging::external, Kinds...> externally_tagged(std::string_view name,
                                                                             Options options,
                                                                             Kinds... kinds) {
  static_assert(detail::kinds_match_alternatives<detail::variant_of<U>, Kinds...>::value,
                "one kind per alternative, in the variant's order");
  return {name, {}, options, {kinds.name...}};
}

// ---- lookup ----

template <typename T>
concept Described = requires {
  describe(tag<T>{});
};

template <Described T>
inline const auto description = describe(tag<T>{});

}  // namespace orlume::json
