#pragma once
// The one command handler of the application: matches the name exactly against the command table
// and runs the row. Returns false, leaving the invocation untouched, for a name not in the table
// (the framework then answers "Command NAME not found").

#include <span>
#include <string>
#include <string_view>

#include "orlume/native/dispatch/command.hpp"
#include "orlume/native/kit/push.hpp"

namespace orlume::native {

// The application's command table.
[[nodiscard]] std::span<const Command> commands();
// The commands the capabilities grant that have no row yet; empty once every domain has landed.
[[nodiscard]] std::span<const std::string_view> commands_not_yet_built();

// The row named exactly `name` (letter case and length included), or null. Allocates nothing.
[[nodiscard]] const Command* find_command(std::span<const Command> table, std::string_view name);

// Every event the application emits to its pages, and every command channel's messages.
[[nodiscard]] std::span<const EventRow> events();
[[nodiscard]] std::span<const ChannelRow> channels();

// Why the push table's `row` is not a page argument of a command in `table` ("the channel KEY is no
// argument of COMMAND"); empty when it is one.
[[nodiscard]] std::string channel_fault(std::span<const Command> table, const ChannelRow& row);

bool dispatch(std::span<const Command> table, platform::Invocation& call);
bool invoke_handler(platform::Invocation& call);

}  // namespace orlume::native
