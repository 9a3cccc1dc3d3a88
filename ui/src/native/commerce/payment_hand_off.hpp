#pragma once
// What the two money commands do between the daemon's reply and the page's answer when the reply
// carries a hosted checkout page: the account is read again and must still be the page's player at
// the revision the daemon acted on, the address must pass the checkout rule, and the record naming
// the payment must be there (checked in this order; the first failure is the answer). Then the
// payment view opens; a settled payment finishes its session, whether or not a view opened now.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/daemon/request.hpp"

namespace orlume::native::commerce {

// The payment a reply's state names.
struct Payment {
  checkout::ReturnTarget target;
  std::string order_id;
  // Settled, and with which outcome its session closes.
  std::optional<std::string> settled_outcome;
};

// The reply's members the hand-off reads.
struct PaymentReply {
  std::optional<std::string> checkout_url;
  std::uint64_t account_revision = 0;
  std::optional<Payment> payment;
};

enum class ViewOpened : bool { no, yes };

// Reads the payment-session generation before the command asks the daemon.
[[nodiscard]] std::uint64_t payment_generation(const platform::App& app);

// The hand-off's failure ("sign_in_required", "invalid_response"), or whether a view that had to
// open could not (the command then sets the problem "unavailable" in the state it answers).
async::awaitable<Result<ViewOpened, daemon::PageError>> hand_off(platform::App app, std::uint64_t generation,
                                                                 std::string player_id, PaymentReply reply);

}  // namespace orlume::native::commerce
