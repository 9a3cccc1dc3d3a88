#pragma once
// The payment provider's hosted checkout page, reached through this server as the payment view's
// proxy. /c/pay/<session> (and /g/pay/<session>) shows a Pay and a Cancel button (fixed at 24,24
// and 160,24, 120x40). Pressing one first tells this server (POST <page>/paid or <page>/cancelled),
// then goes to the payment return address: the sparks ones, or the game's page when the address's
// fragment names a game and its purchase. GET <page>/status answers the session's outcome as
// {"status":"open"|"paid"|"cancelled"}, which the stand-in daemon asks when it reads an order.
// The page asks /bridge-present or /no-bridge of this server, then waits for the player.

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "exchange.hpp"

namespace orlume::stand_in_website {

class Checkout {
 public:
  // The answer when `request` is for a checkout page; none otherwise.
  [[nodiscard]] std::optional<Reply> answer(const Request& request);

 private:
  void keep(std::string page, std::string_view choice);

  std::mutex mutex_;
  // By the page's path; the first choice made on a page is the one kept, for the latest pages only:
  // every client may make pages, so the oldest are let go (`kept_` in the order they came).
  std::map<std::string, std::string, std::less<>> outcomes_;
  std::deque<std::string> kept_;
};

}  // namespace orlume::stand_in_website
