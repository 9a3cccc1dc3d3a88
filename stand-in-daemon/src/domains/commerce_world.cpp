/*
 * Reads the account revision from the world's state, numbers orders with a counter held in the
 * world, and builds checkout addresses from those numbers.
 */
#include "commerce_world.hpp"

#include "data_files.hpp"
#include "orlume/auth/account.hpp"

namespace orlume::stand_in::domains {

std::uint64_t account_revision(World::Turn& world) {
  const protocol::Response* state = world.state(ACCOUNT_DATA);
  const auto* account = state != nullptr ? std::get_if<protocol::response::Account>(state) : nullptr;
  // Zero stands for a state that is absent or holds another kind of response.
  return account != nullptr ? account->account.revision : 0;
}

namespace {
struct OrderNumbers {
  std::uint64_t last = 0;
};
}  // namespace

std::uint64_t next_order(World::Turn& world) {
  return ++world.model<OrderNumbers>().last;
}

// Order 7 for game "g1" ends in "7#game=g1&purchase=gpu_7".
std::string checkout_page(std::uint64_t order, std::string_view game_id) {
  const std::string page = "https://checkout.stripe.com/c/pay/cs_test_orlume" + std::to_string(order);
  if (game_id.empty()) return page + "#fidkdWxOYHwnPyd1blpxYHZxWjA0";
  // The stand-in checkout page returns a game purchase to the game's page.
  return page + "#game=" + std::string(game_id) + "&purchase=gpu_" + std::to_string(order);
}

}  // namespace orlume::stand_in::domains
