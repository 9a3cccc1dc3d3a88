// Game sales: the paid games of the demo catalogue are for sale. Buying one opens a purchase with a
// hosted checkout page. A read that finds the purchase pending asks the payment provider
// (payment_provider.hpp): paid, or silent, and the game joins the player's owned games; cancelled on
// the checkout page, and the purchase expires; still open, and it stays pending. Resuming answers the
// purchase as it was opened. Each player's sale of each game is kept beside the wallet.

#include <string>
#include <utility>
#include <variant>

#include "../replies.hpp"
#include "commerce_world.hpp"
#include "domains.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"
#include "payment_provider.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace sales = orlume::auth::game_sales;
using Sale = commerce::response::GamePurchase;

protocol::Response game_purchase_rejected(sales::Problem problem) {
  return commerce::response::GamePurchaseRejected{protocol::VERSION, problem};
}
protocol::Response game_purchase_sign_in_required() {
  return game_purchase_rejected(sales::Problem::sign_in_required);
}

const catalog::Game* game_named(World::Turn& world, const std::string& id) {
  const protocol::Response* state = world.state(CATALOG_DATA);
  const auto* seeded = state != nullptr ? std::get_if<orlume::catalog::response::Catalog>(state) : nullptr;
  if (seeded == nullptr) return nullptr;
  for (const catalog::Game& game : seeded->page.items) {
    if (game.id == id) return &game;
  }
  return nullptr;
}

std::string sale_key(const std::string& player, const std::string& game) {
  return "sale/" + player + "/" + game;
}

Sale sale_of(const Visit& visit, const commerce::command::GamePurchase& asked) {
  const protocol::Response* kept = visit.kept(sale_key(asked.player_id, asked.game_id));
  if (const auto* sale = kept != nullptr ? std::get_if<Sale>(kept) : nullptr) return *sale;
  return Sale{protocol::VERSION, {.player_id = asked.player_id, .game_id = asked.game_id}};
}

std::optional<protocol::Response> buy(World::Turn& world, Sale& sale, const catalog::Game& game,
                                      std::uint64_t revision) {
  if (sale.snapshot.owned) return game_purchase_rejected(sales::Problem::already_owned);
  if (sale.snapshot.pending) return game_purchase_rejected(sales::Problem::payment_pending);
  if (game.upcoming) return game_purchase_rejected(sales::Problem::coming_soon);
  if (game.access_model != "paid" || !game.price) return game_purchase_rejected(sales::Problem::not_for_sale);
  if (!game.price->purchasable) return game_purchase_rejected(sales::Problem::not_purchasable);
  const std::uint64_t number = next_order(world);
  const std::string page = checkout_page(number, game.id);
  sale.snapshot.purchase = game_purchase::Purchase{.purchase_id = "gpu_" + std::to_string(number),
                                                   .game_id = game.id,
                                                   .state = game_purchase::Status::pending,
                                                   .currency = game.price->currency,
                                                   .amount_minor = game.price->final_minor,
                                                   .checkout_url = page,
                                                   .checkout_expires_at = std::string(CHECKOUT_EXPIRES_AT)};
  sale.snapshot.pending = true;
  sale.checkout_url = page;
  sale.account_revision = revision;
  return std::nullopt;
}

// The provider's word on a pending purchase: paid, and the game is owned; cancelled, and it expires.
void confirm_payment(Sale& sale) {
  if (!sale.snapshot.pending || !sale.snapshot.purchase) return;
  const ProviderWord word = ask_provider(sale.snapshot.purchase->checkout_url.value_or(""));
  if (word == ProviderWord::open) return;
  const bool paid = word != ProviderWord::cancelled;
  sale.snapshot.purchase->state = paid ? game_purchase::Status::paid : game_purchase::Status::expired;
  sale.snapshot.pending = false;
  sale.snapshot.owned = paid;
  sale.checkout_url.reset();
}

Reply purchase(const commerce::command::GamePurchase& asked, Visit& visit) {
  const catalog::Game* game = game_named(visit.world(), asked.game_id);
  if (game == nullptr) return answer(game_purchase_rejected(sales::Problem::not_found));
  Sale sale = sale_of(visit, asked);
  const std::uint64_t revision = account_revision(visit.world());
  if (std::holds_alternative<sales::Buy>(asked.action)) {
    if (auto refused = buy(visit.world(), sale, *game, revision)) return answer(std::move(*refused));
  } else if (std::holds_alternative<sales::Read>(asked.action)) {
    confirm_payment(sale);
  }
  visit.keep(sale_key(asked.player_id, asked.game_id), sale);
  const bool shows_page = !std::holds_alternative<sales::Read>(asked.action) && sale.checkout_url;
  return answer_purchase(std::move(sale), shows_page, revision);
}

}  // namespace

bool owns_game(World::Turn& world, const std::string& player_id, const std::string& game_id) {
  const protocol::Response* kept = world.kept(COMMERCE_DATA, sale_key(player_id, game_id));
  const auto* sale = kept != nullptr ? std::get_if<Sale>(kept) : nullptr;
  return sale != nullptr && sale->snapshot.owned;
}

std::span<const Row> game_sales_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::GamePurchase, &purchase>(COMMERCE_DATA, &game_purchase_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
