// The push table: every event the application emits to its pages and every command channel's
// messages, by the names their senders use, so the page's types of them are generated.

#include <algorithm>
#include <array>

#include "orlume/native/assistant/commands.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/connection/status.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/update/available.hpp"

namespace orlume::native {

namespace {

constexpr std::array EVENTS{
    event_row(update::kEvent),
    event_row(kQuitRequestedEvent),
    event_row(kLinkEvent),
    event_row(checkout::EVENT),
};

constexpr std::array CHANNELS{
    channel_row(STATUS_CHANNEL),
    channel_row(assistant::TURN_CHANNEL),
};

}  // namespace

std::span<const EventRow> events() {
  return EVENTS;
}
std::span<const ChannelRow> channels() {
  return CHANNELS;
}

std::string channel_fault(std::span<const Command> table, const ChannelRow& row) {
  const Command* command = find_command(table, row.command);
  if (command == nullptr)
    return "the channel " + std::string(row.key) + " names no command " + std::string(row.command);
  if (std::ranges::find(command->page_keys, row.key) == command->page_keys.end())
    return "the channel " + std::string(row.key) + " is no argument of " + std::string(row.command);
  return {};
}

}  // namespace orlume::native
