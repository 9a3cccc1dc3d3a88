// In-game purchases: the watch of the prompt state, the prompts the running demo games raise, and
// the player's answers. A confirm pays from the sparks wallet (or is rejected for want of sparks);
// a cancel declines; a check answers the state; a dismiss closes the prompt. Each change is pushed.

#include <string>
#include <variant>

#include "../replies.hpp"
#include "account.hpp"
#include "domains.hpp"
#include "game_prompts.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace gc = orlume::auth::game_checkout;
using orlume::checkout::CheckoutState;

constexpr std::uint64_t kLampOilSparks = 15;

protocol::Response checkout_rejected(gc::Problem problem) {
  return commerce::response::GameCheckoutRejected{protocol::VERSION, problem};
}
protocol::Response checkout_sign_in_required() {
  return checkout_rejected(gc::Problem::sign_in_required);
}

const gc::Snapshot* prompts_of(World::Turn& world) {
  const protocol::Response* state = world.state(GAME_CHECKOUT_DATA);
  const auto* reply = state != nullptr ? std::get_if<commerce::response::GameCheckout>(state) : nullptr;
  return reply != nullptr ? &reply->checkout : nullptr;
}

commerce::response::Sparks* wallet_copy(World::Turn& world, std::optional<commerce::response::Sparks>& copy) {
  const protocol::Response* state = world.state(COMMERCE_DATA);
  const auto* reply = state != nullptr ? std::get_if<commerce::response::Sparks>(state) : nullptr;
  if (reply == nullptr || !reply->snapshot.balance) return nullptr;
  copy = *reply;
  return &*copy;
}

void publish(World::Turn& world, gc::Snapshot next) {
  next.revision += 1;
  world.change(GAME_CHECKOUT_DATA, commerce::response::GameCheckout{protocol::VERSION, std::move(next)});
}

// The sparks leave the wallet, or the purchase is rejected for want of them.
void pay(World::Turn& world, gc::Prompt& prompt) {
  std::optional<commerce::response::Sparks> wallet;
  auto* paying = wallet_copy(world, wallet);
  prompt.decided = true;
  // A wallet without a balance holds no sparks.
  if (paying == nullptr || !paying->snapshot.balance ||
      paying->snapshot.balance->amount < prompt.total_sparks) {
    prompt.state = CheckoutState::rejected;
    prompt.error_code = "insufficient_funds";
    return;
  }
  auto& balance = *paying->snapshot.balance;
  balance.amount -= prompt.total_sparks;
  balance.revision += 1;
  prompt.balance = balance.amount;
  prompt.state = CheckoutState::purchased;
  world.change(COMMERCE_DATA, std::move(*wallet));
}

// The answer's change to the prompt, or the problem that refuses it.
std::optional<gc::Problem> answer_prompt(World::Turn& world, gc::Snapshot& next, const gc::Action& action) {
  if (!next.prompt || next.prompt->id != gc::prompt_id(action)) return gc::Problem::expired;
  gc::Prompt& prompt = *next.prompt;
  const bool open = prompt.state == CheckoutState::awaiting_approval && !prompt.decided;
  if (const auto* confirm = std::get_if<gc::Confirm>(&action)) {
    if (!open) return gc::Problem::invalid_request;
    if (confirm->version != prompt.version) return gc::Problem::changed;
    pay(world, prompt);
  } else if (std::holds_alternative<gc::Cancel>(action)) {
    if (!open) return gc::Problem::invalid_request;
    prompt.state = CheckoutState::declined;
    prompt.decided = true;
  } else if (std::holds_alternative<gc::Dismiss>(action)) {
    next.prompt.reset();
  }
  return std::nullopt;
}

Reply act_on_game_checkout(const commerce::command::GameCheckout& asked, Visit& visit) {
  const gc::Snapshot* current = prompts_of(visit.world());
  if (current == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  // A check answers the state whatever it holds: a prompt gone is news too.
  if (std::holds_alternative<gc::Check>(asked.action)) return answer_state(visit);
  gc::Snapshot next = *current;
  if (auto problem = answer_prompt(visit.world(), next, asked.action))
    return answer(checkout_rejected(*problem));
  publish(visit.world(), std::move(next));
  return answer_state(visit);
}

}  // namespace

void raise_game_prompt(World::Turn& world, const LibraryWorld::PurchaseAsk& ask) {
  const auto player = signed_in_player(world);
  const gc::Snapshot* current = prompts_of(world);
  if (!player || current == nullptr) return;
  std::optional<commerce::response::Sparks> wallet;
  const auto* sparks = wallet_copy(world, wallet);
  const std::string number = std::to_string(current->revision + 1);
  gc::Snapshot next = *current;
  next.prompt = gc::Prompt{
      .id = "prompt-" + number,
      .player_id = *player,
      .game_id = ask.game_id,
      .game_name = ask.title,
      .game_pid = static_cast<std::uint32_t>(ask.pid),
      .request_id = "request-" + number,
      .version = 1,
      .state = CheckoutState::awaiting_approval,
      .expires_at = "2026-12-31T23:59:59Z",
      .lines = {{"Lamp oil", 1, kLampOilSparks, kLampOilSparks}},
      .total_sparks = kLampOilSparks,
      .balance = sparks != nullptr ? std::optional(sparks->snapshot.balance->amount) : std::nullopt};
  publish(world, std::move(next));
}

std::span<const Row> game_checkout_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::GameCheckoutWatch, &follow_state>(GAME_CHECKOUT_DATA),
      row<protocol::Command::GameCheckout, &act_on_game_checkout>(GAME_CHECKOUT_DATA,
                                                                  &checkout_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
