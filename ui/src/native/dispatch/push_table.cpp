// The push table: every event the application emits to its pages and every command channel's
// messages, by the names their senders use, so the page's types of them are generated.

#include <array>

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/connection/status.hpp"
#include "orlume/native/dispatch/push.hpp"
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
};

}  // namespace

std::span<const EventRow> events() {
  return EVENTS;
}
std::span<const ChannelRow> channels() {
  return CHANNELS;
}

}  // namespace orlume::native
