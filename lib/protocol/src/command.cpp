// Commands are read and written through one row of functions per kind: the row calls the kind's
// own reader and writer, compiled in its domain, so this file instantiates no record reader. The
// texts of every failure are those of the record kit's externally tagged unions.

#include "orlume/protocol/command.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "orlume/core/json/record.hpp"

namespace orlume::protocol {

Command::Command() = default;
Command::Command(Command&& other) noexcept = default;
Command& Command::operator=(Command&& other) noexcept = default;
Command::~Command() = default;

}  // namespace orlume::protocol

namespace orlume::json {
namespace {

using protocol::Command;

constexpr const auto& COMMAND = description<Command>;

template <std::size_t I>
using KindAt = std::variant_alternative_t<I, Command::variant>;

struct KindRow {
  // The kind named alone: "name".
  Result<Command, ReadError> (*read_name)();
  // The kind named by the single key of {"name": body}.
  Result<Command, ReadError> (*read_body)(const Value& body);
  Value (*to_value)(const Command& command);
};

template <std::size_t I>
constexpr bool has_members() {
  return detail::kind_member_count<KindAt<I>>() > 0;
}

template <std::size_t I>
detail::RecordLabel label() {
  return detail::kind_label<Command, KindAt<I>, I>(COMMAND);
}

template <std::size_t I>
Result<Command, ReadError> read_name() {
  if constexpr (has_members<I>()) {
    return fail(error::invalid_type("unit variant", label<I>().text()));
  } else {
    return Command(std::in_place_index<I>);
  }
}

template <std::size_t I>
Result<Command, ReadError> read_body(const Value& body) {
  if constexpr (has_members<I>()) {
    return Command(std::in_place_index<I>,
                   ORLUME_TRY(protocol::KindCodec<KindAt<I>>::read_body(COMMAND.name, body)));
  } else {
    const bool empty_object = body.is_object() && body.as_object().empty();
    if (body.is_null() || (empty_object && !COMMAND.options.has(null_unit_body)))
      return Command(std::in_place_index<I>);
    return fail(error::invalid_type(body, label<I>().unit_text()));
  }
}

template <std::size_t I>
Value kind_to_value(const Command& command) {
  std::string name(COMMAND.names[I]);
  if constexpr (has_members<I>()) {
    Object out;
    out.push_back(
        Member{std::move(name), protocol::KindCodec<KindAt<I>>::to_value(*std::get_if<I>(&command))});
    return Value::object(std::move(out));
  } else {
    return Value::string(std::move(name));
  }
}

template <std::size_t... I>
constexpr std::array<KindRow, sizeof...(I)> rows_of(std::index_sequence<I...>) {
  return {KindRow{&read_name<I>, &read_body<I>, &kind_to_value<I>}...};
}

constexpr auto ROWS = rows_of(std::make_index_sequence<std::variant_size_v<Command::variant>>());

}  // namespace

Result<Command, ReadError> Codec<Command>::read(const Value& value) {
  const detail::VariantChoice choice{COMMAND.names, COMMAND.options.has(index_form), "string or map"};
  if (value.is_string()) {
    const std::size_t index = ORLUME_TRY(choice.choose(value));
    return ROWS[index].read_name();
  }
  if (value.is_object()) {
    if (value.as_object().size() != 1) return fail(error::invalid_value("map", "map with a single key"));
    const Member& only = value.as_object().front();
    const std::size_t index = ORLUME_TRY(choice.choose_name(only.key));
    return ROWS[index].read_body(only.value);
  }
  return fail(error::invalid_type(value, "string or map"));
}

Value Codec<Command>::to_value(const Command& command) {
  return ROWS[command.index()].to_value(command);
}

}  // namespace orlume::json
