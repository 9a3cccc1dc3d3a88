// What a purchase surface says, by all three roads (the presenter's output, a purchase window's
// command, a purchase window's close request): checked against the current presentation, answers
// relayed to the daemon one at a time, the outcome returned to the presenter.

#include <charconv>
#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/kit/spawn.hpp"

namespace orlume::native::purchase {

namespace {

constexpr std::string_view kLabelPrefix = "purchase-";

// The daemon's answer as the reply carries it: the snapshot, or the problem code.
async::awaitable<std::pair<json::Value, bool>> ask_daemon(DaemonRequest request) {
  auto asking = desktop_game_checkout(request.player_id, request.action);
  auto answer = co_await std::move(asking);
  if (!answer) co_return std::pair{json::Value::string(answer.error().text()), false};
  co_return std::pair{json::to_value(*answer), true};
}

}  // namespace

async::awaitable<void> receive(platform::App app, Message message, std::uint64_t surface_epoch) {
  auto* purchases = app.state<Purchases>();
  if (purchases == nullptr) co_return;
  Prepared prepared = purchases->prepare_receive(surface_epoch, std::move(message));
  if (auto* delivery = std::get_if<Delivery>(&prepared)) co_return std::move(*delivery).send(app);
  auto* request = std::get_if<DaemonRequest>(&prepared);
  if (request == nullptr) co_return;
  auto asking = ask_daemon(*request);
  auto [outcome, succeeded] = co_await std::move(asking);
  auto next = purchases->finish_receive(surface_epoch, *request, std::move(outcome), succeeded);
  if (auto* reply = std::get_if<Delivery>(&next)) std::move(*reply).send(app);
  if (const auto* navigation = std::get_if<Navigation>(&next)) navigation->dispatch(app);
}

std::optional<std::uint64_t> surface_epoch(std::string_view label) {
  if (!label.starts_with(kLabelPrefix)) return std::nullopt;
  const std::string_view digits = label.substr(kLabelPrefix.size());
  std::uint64_t epoch = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), epoch);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  // Written back, the number must give the label: no sign, no leading zeros.
  if (std::to_string(epoch) != digits) return std::nullopt;
  return epoch;
}

async::awaitable<Result<void, std::string>> desktop_purchase_message(platform::App app,
                                                                     platform::Window window,
                                                                     Message message) {
  const auto epoch = surface_epoch(window.label());
  if (!epoch) co_return fail(std::string("Not a purchase window"));
  auto receiving = receive(std::move(app), std::move(message), *epoch);
  co_await std::move(receiving);
  co_return Result<void, std::string>{};
}

bool window_event(const platform::App& app, std::string_view label, platform::WindowEvent& event) {
  const auto epoch = surface_epoch(label);
  if (!epoch) return false;
  if (!std::holds_alternative<platform::window_event::CloseRequested>(event.kind)) return true;
  event.prevent_close();
  auto* purchases = app.state<Purchases>();
  const auto prompt = purchases != nullptr ? purchases->prompt_of(*epoch) : std::nullopt;
  if (prompt) {
    Message dismiss = Answer{0, *epoch, game_checkout::Dismiss{*prompt}};
    (void)spawn_on_runtime(app, receive(app, std::move(dismiss), *epoch), "purchase window dismiss");
  }
  return true;
}

}  // namespace orlume::native::purchase
