// The sparks wallet: a balance, the packs on sale and one order at a time. Buying a pack opens an
// order with a hosted checkout page. A read that finds the order open asks the payment provider
// (payment_provider.hpp): paid, or silent, and the order becomes paid, the next read crediting its
// sparks; cancelled on the checkout page, and the order expires; still open, and it stays so.
// Cancelling an open order expires it; finishing a settled one clears it. Resuming answers the order as it
// was opened, with its page and the account revision it was opened under.

#include <string>
#include <utility>
#include <variant>

#include "../replies.hpp"
#include "commerce_world.hpp"
#include "domains.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"
#include "payment_provider.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace shop = orlume::sparks_shop;
namespace sparks = orlume::auth::sparks;
using Wallet = commerce::response::Sparks;

protocol::Response sparks_rejected(sparks::Problem problem) {
  return commerce::response::SparksRejected{protocol::VERSION, problem};
}
protocol::Response sparks_sign_in_required() {
  return sparks_rejected(sparks::Problem::sign_in_required);
}

const shop::Pack* pack_named(const sparks::Snapshot& wallet, const std::string& id) {
  if (!wallet.catalog) return nullptr;
  for (const shop::Pack& pack : wallet.catalog->packs) {
    if (pack.pack_id == id) return &pack;
  }
  return nullptr;
}

bool open_order(const sparks::Snapshot& wallet) {
  return wallet.checkout && wallet.checkout->order.status == shop::Status::open;
}

void expire(Wallet& wallet) {
  wallet.snapshot.checkout->order.status = shop::Status::expired;
  wallet.snapshot.checkout->order.complete = true;
  wallet.checkout_url.reset();
}

// The provider's confirmation, one step per read: open -> paid -> credited; or open -> expired.
void confirm_payment(Wallet& wallet) {
  if (!wallet.snapshot.checkout) return;
  shop::Checkout& checkout = *wallet.snapshot.checkout;
  shop::Order& order = checkout.order;
  if (order.status == shop::Status::open) {
    const ProviderWord word = ask_provider(order.checkout_url.value_or(""));
    if (word == ProviderWord::open) return;
    if (word == ProviderWord::cancelled) return expire(wallet);
    order.status = shop::Status::paid;
    order.fulfillment = shop::Pending{};
    wallet.checkout_url.reset();
    return;
  }
  if (order.status != shop::Status::paid || !order.fulfillment ||
      std::holds_alternative<shop::Credited>(*order.fulfillment))
    return;
  // A wallet that never held sparks has no balance yet: the first credit opens it.
  shop::Balance& balance =
      wallet.snapshot.balance ? *wallet.snapshot.balance : wallet.snapshot.balance.emplace();
  balance.amount += checkout.pack.sparks_amount;
  balance.revision += 1;
  order.fulfillment = shop::Credited{{.receipt_id = "receipt-" + order.order_id,
                                      .command_id = "credit-" + order.order_id,
                                      .sparks_amount = checkout.pack.sparks_amount,
                                      .credited_at = "2026-12-16T12:00:00Z"}};
  order.complete = true;
}

std::optional<protocol::Response> buy(World::Turn& world, Wallet& wallet, const sparks::Buy& asked,
                                      std::uint64_t revision) {
  if (wallet.snapshot.checkout && !wallet.snapshot.checkout->order.complete)
    return sparks_rejected(sparks::Problem::purchase_pending);
  const shop::Pack* pack = pack_named(wallet.snapshot, asked.pack_id);
  if (pack == nullptr) return sparks_rejected(sparks::Problem::not_found);
  const std::uint64_t number = next_order(world);
  const std::string page = checkout_page(number);
  wallet.snapshot.pending = *pack;
  wallet.snapshot.checkout = shop::Checkout{*pack,
                                            {.order_id = "spo_" + std::to_string(number),
                                             .status = shop::Status::open,
                                             .checkout_session_id = "cs_test_orlume" + std::to_string(number),
                                             .expires_at = std::string(CHECKOUT_EXPIRES_AT),
                                             .checkout_url = page}};
  wallet.checkout_url = page;
  wallet.account_revision = revision;
  return std::nullopt;
}

// The wallet after the action, or the action's refusal.
std::optional<protocol::Response> act_on_sparks(World::Turn& world, Wallet& wallet,
                                                const sparks::Action& action, std::uint64_t revision) {
  if (const auto* asked = std::get_if<sparks::Buy>(&action)) return buy(world, wallet, *asked, revision);
  if (std::holds_alternative<sparks::Read>(action)) {
    confirm_payment(wallet);
  } else if (std::holds_alternative<sparks::Cancel>(action)) {
    if (!open_order(wallet.snapshot)) return sparks_rejected(sparks::Problem::not_found);
    expire(wallet);
  } else if (std::holds_alternative<sparks::Finish>(action)) {
    if (wallet.snapshot.checkout && !shop::settled(*wallet.snapshot.checkout))
      return sparks_rejected(sparks::Problem::purchase_pending);
    wallet.snapshot.checkout.reset();
    wallet.snapshot.pending.reset();
    wallet.checkout_url.reset();
  }
  return std::nullopt;
}

Reply wallet(const commerce::command::Sparks& asked, Visit& visit) {
  const auto* seeded = visit.state() != nullptr ? std::get_if<Wallet>(visit.state()) : nullptr;
  if (seeded == nullptr) return answer(sparks_rejected(sparks::Problem::unavailable));
  Wallet next = *seeded;
  next.snapshot.player_id = asked.player_id;
  const std::uint64_t revision = account_revision(visit.world());
  if (auto refused = act_on_sparks(visit.world(), next, asked.action, revision))
    return answer(std::move(*refused));
  visit.change(next);
  const bool shows_page = std::holds_alternative<sparks::Buy>(asked.action) ||
                          (std::holds_alternative<sparks::Resume>(asked.action) && next.checkout_url);
  return answer_purchase(std::move(next), shows_page, revision);
}

}  // namespace

std::span<const Row> sparks_wallet_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Sparks, &wallet>(COMMERCE_DATA, &sparks_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
