// Replies are read and written through one row of functions per kind: the row calls the kind's
// own reader and writer, compiled in its domain, so this file instantiates no record reader. The
// texts of every failure are those of the record kit's internally tagged unions.

#include "orlume/protocol/response.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "orlume/core/json/record.hpp"

namespace orlume {
namespace protocol {

Response::Response() = default;
Response::Response(const Response& other) = default;
Response::Response(Response&& other) noexcept = default;
Response& Response::operator=(const Response& other) = default;
Response& Response::operator=(Response&& other) noexcept = default;
Response::~Response() = default;

std::uint32_t version_of(const Response& response) {
  return std::visit([](const auto& kind) { return kind.version; }, response);
}

}  // namespace protocol

namespace json {
namespace {

using protocol::Response;

constexpr const auto& RESPONSE = description<Response>;

template <std::size_t I>
using KindAt = std::variant_alternative_t<I, Response::variant>;

struct KindRow {
  // The members of {"state": "name", members...}, the tag skipped.
  Result<Response, ReadError> (*read_members)(std::span<const Member> members);
  // The values after the tag of ["name", values...].
  Result<Response, ReadError> (*read_values)(std::span<const Value> values);
  void (*append_members)(const Response& response, Object& out);
};

template <std::size_t I>
Result<Response, ReadError> read_members(std::span<const Member> members) {
  return Response(std::in_place_index<I>,
                  ORLUME_TRY(protocol::KindCodec<KindAt<I>>::read_members(members, RESPONSE.tag)));
}

template <std::size_t I>
Result<Response, ReadError> read_values(std::span<const Value> values) {
  return Response(std::in_place_index<I>,
                  ORLUME_TRY(protocol::KindCodec<KindAt<I>>::read_values(RESPONSE.name, values)));
}

template <std::size_t I>
void append_members(const Response& response, Object& out) {
  protocol::KindCodec<KindAt<I>>::append_members(*std::get_if<I>(&response), out);
}

template <std::size_t... I>
constexpr std::array<KindRow, sizeof...(I)> rows_of(std::index_sequence<I...>) {
  return {KindRow{&read_members<I>, &read_values<I>, &append_members<I>}...};
}

constexpr auto ROWS = rows_of(std::make_index_sequence<std::variant_size_v<Response::variant>>());

// The position of the kind that the one tag among the members names.
Result<std::size_t, ReadError> tagged_kind(const detail::VariantChoice& choice,
                                           std::span<const Member> members) {
  const Value* tag_value = nullptr;
  std::size_t index = 0;
  for (const Member& member : members) {
    if (member.key != RESPONSE.tag) continue;
    if (tag_value) return fail(error::duplicate_field(RESPONSE.tag));
    tag_value = &member.value;
    index = ORLUME_TRY(choice.choose(member.value));
  }
  if (!tag_value) return fail(error::missing_field(RESPONSE.tag));
  return index;
}

}  // namespace

Result<Response, ReadError> Codec<Response>::read(const Value& value) {
  const detail::VariantChoice choice{RESPONSE.names, RESPONSE.options.has(index_form), "variant identifier"};
  if (value.is_object()) {
    const Object& members = value.as_object();
    const std::size_t index = ORLUME_TRY(tagged_kind(choice, members));
    return ROWS[index].read_members(members);
  }
  if (value.is_array() && RESPONSE.options.has(array_form)) {
    const Array& items = value.as_array();
    if (items.empty()) return fail(error::missing_field(RESPONSE.tag));
    const std::size_t index = ORLUME_TRY(choice.choose(items.front()));
    return ROWS[index].read_values(std::span<const Value>(items.data() + 1, items.size() - 1));
  }
  return fail(error::invalid_type(value, "internally tagged enum " + std::string(RESPONSE.name)));
}

Value Codec<Response>::to_value(const Response& response) {
  Object out;
  out.push_back(
      Member{std::string(RESPONSE.tag), Value::string(std::string(RESPONSE.names[response.index()]))});
  ROWS[response.index()].append_members(response, out);
  return Value::object(std::move(out));
}

}  // namespace json
}  // namespace orlume
