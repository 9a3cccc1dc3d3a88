/*
 * Sends numbered messages to one page of one web view. The link holds the core weakly, so a kept
 * channel does not keep the application alive.
 */
#include "orlume/platform/channel.hpp"

#include "app_core.hpp"

namespace orlume::platform {

Channel::Channel(std::weak_ptr<detail::AppCore> core, const Caller& caller, std::uint64_t id)
    : link_(std::make_shared<detail::ChannelLink>()) {
  link_->core = std::move(core);
  link_->webview = caller.webview;
  link_->page = caller.page;
  link_->id = id;
}

PlatformResult<void> Channel::send(std::string json) const {
  auto core = link_->core.lock();
  if (!core) return fail(Error{std::string(kChannelClosed)});
  std::lock_guard order(link_->order);
  // Checked for each send, under the order lock: a channel closes when its page is replaced.
  if (!core->page_current(link_->webview, link_->page)) return fail(Error{std::string(kChannelClosed)});
  return core->deliver(link_->webview, ChannelMessage{link_->id, std::move(json)});
}

std::uint64_t Channel::id() const {
  return link_->id;
}

}  // namespace orlume::platform
