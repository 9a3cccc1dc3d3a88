// In-game purchases: the watch of the checkout state, and the player's actions on its prompt. A
// check answers the checkout state; the other actions are not served yet.

#include "../replies.hpp"
#include "action.hpp"
#include "domains.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::string_view DATA = "game_checkout.json";

protocol::Response sign_in_required() {
  return protocol::response::GameCheckoutRejected{protocol::VERSION, orlume::auth::game_checkout::Problem::sign_in_required};
}

Reply act(const protocol::Command& command, Visit& visit) {
  const auto* checkout = std::get_if<protocol::command::GameCheckout>(&command);
  if (checkout == nullptr || !std::holds_alternative<orlume::auth::game_checkout::Check>(checkout->action))
    return answer(rejected(protocol::Problem::invalid_request));
  return answer_state(visit);
}

constexpr Row ROWS[] = {
    {.kind = "game_checkout_watch", .handle = &follow_state, .data_file = DATA},
    {.kind = "game_checkout", .handle = &act, .data_file = DATA, .refuse_player = &sign_in_required},
};

}  // namespace

std::span<const Row> game_checkout() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
