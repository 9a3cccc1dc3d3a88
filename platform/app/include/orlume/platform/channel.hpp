#pragma once
// A page channel: JSON messages to one callback of one page. Sending is allowed from any thread;
// messages arrive in the order of the send calls. Once the page is gone (web view closed, reloaded
// or navigated away), sending fails.

#include <cstdint>
#include <memory>
#include <string>

#include "orlume/platform/error.hpp"
#include "orlume/platform/page.hpp"

namespace orlume::platform {

namespace detail {
class AppCore;
struct ChannelLink;
}  // namespace detail

class Channel {
 public:
  Channel(std::weak_ptr<detail::AppCore> core, const Caller& caller, std::uint64_t id);

  PlatformResult<void> send(std::string json) const;
  [[nodiscard]] std::uint64_t id() const;

 private:
  std::shared_ptr<detail::ChannelLink> link_;
};

// "page channel closed"
inline constexpr std::string_view kChannelClosed = "the page behind this channel is gone";

}  // namespace orlume::platform
