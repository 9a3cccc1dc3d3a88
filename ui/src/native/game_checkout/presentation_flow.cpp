// How a pushed prompt becomes a presentation: the presenter's start, the sparks eligibility read,
// the ready time-out, and what follows when a surface goes.

#include <memory>

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::purchase {

namespace {

// Any failure only leaves the spending unknown.
constexpr daemon::Family<orlume::commerce::response::Sparks> SPARKS{};

Purchases* purchases_of(const platform::App& app) {
  return app.state<Purchases>();
}

// "allowed", or why sparks cannot be bought; none without a usable wallet state for the player.
async::awaitable<std::optional<std::string>> read_spending(std::string player_id) {
  auto reading = daemon::request_member(
      SPARKS, orlume::commerce::command::Sparks{player_id, orlume::auth::sparks::Read{}},
      &orlume::commerce::response::Sparks::snapshot);
  auto wallet = co_await std::move(reading);
  if (!wallet || wallet->player_id != player_id || !wallet->catalog) co_return std::nullopt;
  const auto& catalog = *wallet->catalog;
  if (catalog.can_purchase_sparks || catalog.purchase_block_reason.empty()) co_return std::string("allowed");
  co_return catalog.purchase_block_reason;
}

// Holds the application weakly while the daemon answers, as the ready timer does: a read still in
// flight when the runtime stops would otherwise keep the application and its runtime alive for ever.
async::awaitable<void> read_eligibility(std::weak_ptr<platform::detail::AppCore> weak, std::string player_id,
                                        std::uint64_t epoch) {
  auto reading = read_spending(player_id);
  auto spending = co_await std::move(reading);
  auto core = weak.lock();
  if (!core) co_return;
  const platform::App app(std::move(core));
  auto* purchases = purchases_of(app);
  if (purchases == nullptr) co_return;
  if (!spending) co_return surface_closed(app, epoch);
  if (auto delivery = purchases->set_spending(epoch, player_id, std::move(*spending)))
    std::move(*delivery).send(app);
}

// The wait holds the application weakly: a timer still pending when the runtime stops lies in the
// runtime the application owns, and a strong handle there would keep both alive for ever.
async::awaitable<void> ready_timer(std::weak_ptr<platform::detail::AppCore> weak, std::uint64_t epoch,
                                   std::chrono::milliseconds limit) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor, limit);
  auto [ignored] = co_await timer.async_wait(async::asio::as_tuple(async::asio::use_awaitable));
  (void)ignored;
  auto core = weak.lock();
  if (!core) co_return;
  const platform::App app(std::move(core));
  auto* purchases = purchases_of(app);
  if (purchases != nullptr && purchases->still_waiting(epoch)) surface_closed(app, epoch);
}

// No process to present over, or 0: nothing starts.
async::awaitable<IoResult<Surface>> open_for(platform::App app, PresenterPlace place,
                                             std::optional<std::uint32_t> pid, std::uint64_t epoch) {
  if (!pid || *pid == 0) co_return fail(io_error(IoErrorKind::NotFound, "Game process unavailable"));
  auto opening = open(std::move(app), std::move(place), *pid, epoch);
  co_return co_await std::move(opening);
}

}  // namespace

void Delivery::send(const platform::App& app) && {
  auto* purchases = purchases_of(app);
  if (purchases == nullptr || !purchases->current(epoch)) return;
  if (sender && sender->offer(std::move(payload))) return;
  const std::uint64_t closing = epoch;
  (void)spawn_on_runtime(
      app,
      [](platform::App app, std::uint64_t epoch) -> async::awaitable<void> {
        surface_closed(app, epoch);
        co_return;
      }(app, closing),
      "purchase surface closed");
}

void Navigation::dispatch(const platform::App& app) const {
  (void)app.run_on_main([app, navigation = *this] {
    if (auto* purchases = purchases_of(app)) (void)purchases->navigate_with(navigation, app);
  });
}

bool Purchases::navigate_with(const Navigation& navigation, const platform::App& app) {
  {
    std::lock_guard lock(mutex_);
    if (state_.generation != navigation.generation) return false;
    const bool main = navigation.target == Navigation::Target::main_window;
    if ((main ? state_.epoch_counter : state_.latest_epoch) != navigation.mark) return false;
  }
  if (navigation.target == Navigation::Target::main_window)
    show_main(app);
  else
    follow_link(app, link::Link{link::Link::Page{link::Page::sparks}});
  return true;
}

void surface_closed(const platform::App& app, std::uint64_t epoch) {
  auto* purchases = purchases_of(app);
  if (purchases == nullptr) return;
  auto navigation = purchases->close_with(epoch, [](Presentation) {});
  if (navigation) navigation->dispatch(app);
}

async::awaitable<void> Purchases::update(platform::App app, game_checkout::Snapshot pushed) {
  std::optional<Presentation> removed;
  std::optional<Delivery> delivery;
  std::optional<std::uint32_t> pid;
  std::string player_copy;
  std::uint64_t epoch = 0;
  {
    std::lock_guard lock(mutex_);
    if (pushed.revision < state_.revision) co_return;
    state_.revision = pushed.revision;
    const auto& prompt = pushed.prompt;
    if (!prompt || !state_.player_id || prompt->player_id != *state_.player_id) {
      state_.epoch_counter += 1;
      removed = take_presentation();
    } else if (state_.closed_prompt_id == prompt->id) {
      co_return;
    } else if (state_.presentation && state_.presentation->prompt_id == prompt->id) {
      state_.presentation->applied_state = std::move(pushed);
      delivery = state_.presentation->snapshot();
    } else {
      epoch = ++state_.epoch_counter;
      state_.latest_epoch = epoch;
      removed = take_presentation();
      pid = prompt->game_pid;
      player_copy = prompt->player_id;
      std::string prompt_id = prompt->id;
      state_.presentation = Presentation{.applied_state = std::move(pushed),
                                         .player_id = player_copy,
                                         .prompt_id = std::move(prompt_id),
                                         .epoch = epoch};
    }
  }
  removed.reset();
  if (delivery) std::move(*delivery).send(app);
  if (epoch != 0) {
    auto presenting = present(app, epoch, pid, std::move(player_copy));
    co_await std::move(presenting);
  }
}

// Starts the presenter for the new presentation `epoch`, then attaches it if nothing newer came.
async::awaitable<void> Purchases::present(platform::App app, std::uint64_t epoch,
                                          std::optional<std::uint32_t> pid, std::string player_id) {
  auto opening = open_for(app, place_, pid, epoch);
  IoResult<Surface> started = co_await std::move(opening);
  std::optional<Presentation> removed;
  std::optional<Delivery> delivery;
  std::optional<Navigation> navigation;
  bool attached = false;
  {
    std::lock_guard lock(mutex_);
    auto& presentation = state_.presentation;
    if (!presentation || presentation->epoch != epoch || presentation->player_id != player_id) {
      // Something newer happened meanwhile: the new presenter ends with `started`.
    } else if (!started) {
      removed = take_presentation();
      state_.closed_prompt_id = removed->prompt_id;
      navigation = Navigation{state_.epoch_counter, state_.generation, Navigation::Target::main_window};
    } else {
      presentation->surface.emplace(std::move(*started));
      attached = true;
      delivery = presentation->snapshot();
    }
  }
  if (delivery) std::move(*delivery).send(app);
  if (attached) {
    (void)spawn_on_runtime(app, read_eligibility(app.core(), player_id, epoch), "purchase eligibility");
    (void)spawn_on_runtime(app, ready_timer(app.core(), epoch, ready_limit_), "purchase ready timer");
  }
  if (navigation) navigation->dispatch(app);
}

}  // namespace orlume::native::purchase
