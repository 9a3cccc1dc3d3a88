#pragma once
// What the sparks wallet and the game sales share: the account revision a purchase is made under,
// the demo checkout pages they hand out, and their order numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "../table.hpp"

namespace orlume::stand_in::domains {

// The revision of the account state as it is now.
std::uint64_t account_revision(World::Turn& world);

// The next order number; orders are numbered from 1 across the wallet and the game sales.
std::uint64_t next_order(World::Turn& world);

// Whether the player has bought the game: its sale was paid.
bool owns_game(World::Turn& world, const std::string& player_id, const std::string& game_id);

// A hosted checkout page of the payment provider's test form, for the order.
std::string checkout_page(std::uint64_t order, std::string_view game_id = {});

// When a demo checkout page lapses, as the daemon's timestamp text.
inline constexpr std::string_view CHECKOUT_EXPIRES_AT = "2026-12-31T23:59:59Z";

// A wallet or game sale reply as the page's action is answered: with its checkout page only when the
// action shows it (as the purchase was opened), otherwise without and at the account's revision now.
template <typename PurchaseReply>
Reply answer_purchase(PurchaseReply reply, bool shows_page, std::uint64_t revision) {
  if (!shows_page) {
    reply.checkout_url.reset();
    reply.account_revision = revision;
  }
  return answer(std::move(reply));
}

}  // namespace orlume::stand_in::domains
