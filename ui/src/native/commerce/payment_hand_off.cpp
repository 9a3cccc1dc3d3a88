/*
 * Carries the daemon's answer about a purchase to the payment view: a checkout address opens a
 * payment, and a settled outcome finishes one. The caller reads payment_generation before its
 * request and passes it to hand_off, so that open can refuse an address overtaken by an account
 * change. A view that did not open is reported as ViewOpened::no, while a lost sign-in or an
 * unusable address is an error.
 */
#include "payment_hand_off.hpp"

#include <utility>

#include "orlume/commerce/checkout_url.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::native::commerce {

namespace {

constexpr std::string_view SIGN_IN_REQUIRED = "sign_in_required";
constexpr std::string_view INVALID_RESPONSE = "invalid_response";

// The account re-read: a one-shot account_watch under its own 2 s deadline.
constexpr daemon::Family<protocol::response::Account> ACCOUNT{.otherwise = SIGN_IN_REQUIRED};

async::awaitable<bool> still_signed_in(const std::string& player_id, std::uint64_t revision) {
  auto asking = daemon::request(ACCOUNT, protocol::command::AccountWatch{});
  auto reply = co_await std::move(asking);
  if (!reply) co_return false;
  const orlume::auth::Account& account = reply->account;
  // The revision must match as well as the player: a reply made at revision 7 is refused once the
  // account is at 8.
  co_return account.revision == revision&& orlume::auth::signed_in_player(account) == player_id;
}

}  // namespace

std::uint64_t payment_generation(const platform::App& app) {
  const checkout::Checkout* state = checkout::of(app);
  // The 0 is never compared, as hand_off opens nothing without a Checkout.
  return state != nullptr ? state->generation() : 0;
}

async::awaitable<Result<ViewOpened, daemon::PageError>> hand_off(platform::App app, std::uint64_t generation,
                                                                 std::string player_id, PaymentReply reply) {
  checkout::Checkout* state = checkout::of(app);
  ViewOpened opened = ViewOpened::yes;
  if (reply.checkout_url) {
    // The account is asked for again because it may have changed while the purchase request was
    // under way.
    auto rereading = still_signed_in(player_id, reply.account_revision);
    if (!co_await std::move(rereading)) co_return fail(daemon::PageError(SIGN_IN_REQUIRED));
    if (!sparks_purchase::valid_stripe_checkout_url(*reply.checkout_url) || !reply.payment)
      co_return fail(daemon::PageError(INVALID_RESPONSE));
    if (state == nullptr) {
      opened = ViewOpened::no;
    } else {
      auto opening = state->open(app, std::move(*reply.checkout_url), player_id, reply.account_revision,
                                 reply.payment->target, generation);
      if (!co_await std::move(opening)) opened = ViewOpened::no;
    }
  }
  // Runs without an address too, so a later reply can close a payment that an earlier one opened.
  if (state != nullptr && reply.payment && reply.payment->settled_outcome) {
    auto finishing = state->finish(app, player_id, reply.payment->order_id, *reply.payment->settled_outcome);
    co_await std::move(finishing);
  }
  co_return opened;
}

}  // namespace orlume::native::commerce
