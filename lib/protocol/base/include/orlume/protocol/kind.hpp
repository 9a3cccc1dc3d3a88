#pragma once
// How a domain declares the kinds of the control protocol. Every command kind and reply kind lives
// in its domain's protocol header (lib/<domain>/include/orlume/<domain>/protocol.hpp) as a struct
// that says, beside its members and its description, how it goes on the wire:
//
//   struct Install {
//     static constexpr protocol::CommandKind wire{
//         .name = "install", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
//     std::string game_id;
//     std::optional<std::string> artwork{};
//   };
//   constexpr auto describe(json::tag<Install>) {
//     return json::record<Install>("Install", json::strict, json::member("game_id", &Install::game_id),
//                                  json::member("artwork", &Install::artwork, json::absent_as_null));
//   }
//
// A reply kind declares `static constexpr protocol::ReplyKind wire{.name = "library"};` and has the
// protocol version as its first member; a rejection kind is a protocol::ProblemReply
// (problem_reply.hpp). A command kind without members (LibraryWatch) declares only its wire and
// needs no description. Then:
//   - a kind with members gets one line in its domain's src/protocol.cpp,
//       template struct protocol::KindCodec<library::command::Install>;
//     which compiles its reader and writer there once: every other file sees only their declarations
//     below, so using protocol::Command or protocol::Response instantiates no reader;
//   - the kind takes its place in protocol::Command or protocol::Response (lib/protocol), which checks
//     at compile time that every kind declares its wire name, body cap and deadline.
//
// Payloads are JSON values until their domain describes its records. A typed payload is a member of
// a described type, read and written through that type's own description; protocol::response::Rejected
// shows the shape:
//
//   enum class Problem : std::uint8_t { incompatible_version, invalid_request, catalog_unavailable };
//   constexpr auto describe(json::tag<Problem>) { return json::enumeration<Problem>(...); }
//   struct Rejected {
//     static constexpr protocol::ReplyKind wire{.name = "rejected"};
//     std::uint32_t version = 0;
//     Problem code{};  // a closed set: an unknown code fails the reply
//   };
//   constexpr auto describe(json::tag<Rejected>) {
//     return json::record<Rejected>("Rejected", json::strict, json::member("version", &Rejected::version),
//                                   json::member("code", &Rejected::code));
//   }
//
// The payload's description goes in the domain's header too, and its own codec is compiled with the
// kind's in src/protocol.cpp, so nothing else changes.

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/read_error.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"

namespace orlume::protocol {

// A command kind on the wire.
struct CommandKind {
  // The kind's name: the bare string, or the single key of {"name": {members...}}.
  std::string_view name;
  // Largest request body carrying this kind, in bytes.
  std::size_t body_cap = 0;
  // Time for a whole one-shot request: connect, request and first reply.
  std::chrono::seconds deadline{};
};

// A reply kind on the wire, named by the reply's "state".
struct ReplyKind {
  std::string_view name;
};

template <typename K>
concept DeclaredCommandKind = requires {
  { K::wire } -> std::same_as<const CommandKind&>;
};

template <typename K>
concept DeclaredReplyKind = requires {
  { K::wire } -> std::same_as<const ReplyKind&>;
};

template <typename K>
concept DeclaredKind = DeclaredCommandKind<K> || DeclaredReplyKind<K>;

// A kind whose reader and writer are compiled in its domain's source. (Its constraint includes
// json::Described, so json::Codec's specialisation below is preferred to the record kit's own.)
template <typename K>
concept KindWithMembers = json::Described<K> && DeclaredKind<K>;

// A reply always has members: at least the protocol version.
template <typename K>
concept DescribedReplyKind = DeclaredReplyKind<K> && json::Described<K>;

// A name as the protocol writes its names and problem codes: lowercase letters, digits and
// underscores, starting with a letter ("install_rejected", "sign_in_required").
constexpr bool is_snake_case(std::string_view name) {
  if (name.empty() || name.front() < 'a' || name.front() > 'z') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

namespace detail {

template <typename Wire, std::size_t N>
constexpr bool names_are_distinct(const std::array<Wire, N>& wires) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (wires[i].name == wires[j].name) return false;
  return true;
}

template <typename Wire, typename... Kinds>
constexpr std::array<Wire, sizeof...(Kinds)> wires_of(std::variant<Kinds...>*) {
  return {Kinds::wire...};
}

template <typename U, typename... Kinds>
constexpr auto externally_tagged_kinds(std::string_view name, json::Options options,
                                       std::variant<Kinds...>*) {
  return json::externally_tagged<U>(name, options, json::kind<Kinds>(Kinds::wire.name)...);
}

template <typename U, typename... Kinds>
constexpr auto internally_tagged_kinds(std::string_view name, std::string_view tag, json::Options options,
                                       std::variant<Kinds...>*) {
  return json::internally_tagged<U>(name, tag, options, json::kind<Kinds>(Kinds::wire.name)...);
}

template <typename U>
constexpr json::detail::variant_of<U>* alternatives_of() {
  return nullptr;
}

template <typename... Kinds>
constexpr bool all_command_kinds(std::variant<Kinds...>*) {
  return (DeclaredCommandKind<Kinds> && ...);
}

template <typename... Kinds>
constexpr bool all_reply_kinds(std::variant<Kinds...>*) {
  return (DescribedReplyKind<Kinds> && ...);
}

}  // namespace detail

// True when every kind of the union declares a CommandKind.
template <typename U>
constexpr bool declares_command_kinds() {
  return detail::all_command_kinds(detail::alternatives_of<U>());
}

// True when every kind of the union declares a ReplyKind and is described (a reply has members).
template <typename U>
constexpr bool declares_reply_kinds() {
  return detail::all_reply_kinds(detail::alternatives_of<U>());
}

// Each kind's declaration, in the order of the union's alternatives.
template <typename U>
constexpr auto command_kinds_of() {
  return detail::wires_of<CommandKind>(detail::alternatives_of<U>());
}
template <typename U>
constexpr auto reply_kinds_of() {
  return detail::wires_of<ReplyKind>(detail::alternatives_of<U>());
}

// True when the kinds' wire names are snake_case and no two are equal.
template <typename Wire, std::size_t N>
constexpr bool wire_names_are_sound(const std::array<Wire, N>& wires) {
  for (const Wire& wire : wires)
    if (!is_snake_case(wire.name)) return false;
  return detail::names_are_distinct(wires);
}

// True when every kind has a body cap and a deadline.
template <std::size_t N>
constexpr bool command_limits_are_set(const std::array<CommandKind, N>& wires) {
  for (const CommandKind& wire : wires)
    if (wire.body_cap == 0 || wire.deadline <= std::chrono::seconds{0}) return false;
  return true;
}

// The union's description, each kind named as its declaration says.
template <typename U>
constexpr auto externally_tagged_kinds(std::string_view name, json::Options options) {
  return detail::externally_tagged_kinds<U>(name, options, detail::alternatives_of<U>());
}
template <typename U>
constexpr auto internally_tagged_kinds(std::string_view name, std::string_view tag, json::Options options) {
  return detail::internally_tagged_kinds<U>(name, tag, options, detail::alternatives_of<U>());
}

// The reader and writer of a kind with members. Only declared here: they are defined in
// orlume/protocol/kind_codec.hpp and compiled once, in the kind's domain source.
template <KindWithMembers K>
struct KindCodec {
  // The kind as a record on its own (the table of readable records reads kinds this way).
  static Result<K, json::ReadError> read(const json::Value& value);
  static json::Value to_value(const K& kind);

  // As one kind of the union `union_name`: the body of {"name": body}, the members beside the
  // union's tag (skipped), or the values after the tag in the array form.
  static Result<K, json::ReadError> read_body(std::string_view union_name, const json::Value& body);
  static Result<K, json::ReadError> read_members(std::span<const json::Member> members, std::string_view tag);
  static Result<K, json::ReadError> read_values(std::string_view union_name,
                                                std::span<const json::Value> values);
  static void append_members(const K& kind, json::Object& out);
};

}  // namespace orlume::protocol

namespace orlume::json {

// json::read and json::write of a kind use its compiled reader and writer too. (The members are
// defined here and forward: GCC 12 gives the out-of-class members of this partial specialization
// internal linkage.)
template <protocol::KindWithMembers K>
struct Codec<K> {
  static Result<K, ReadError> read(const Value& value) { return protocol::KindCodec<K>::read(value); }
  static Value to_value(const K& kind) { return protocol::KindCodec<K>::to_value(kind); }
};

}  // namespace orlume::json
