#pragma once
// In-game purchases shown over the running game: at most one presentation at a time, decided for
// every pushed prompt state, with its presenter, the readiness rules before the surface first
// receives the prompt, the player's sparks eligibility, the ready time-out, and where the player is
// taken afterwards. Every decision happens under one short lock; presenters start and stop, messages
// go out and navigations happen only after unlocking.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "orlume/auth/account.hpp"
#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/native/game_checkout/message.hpp"
#include "orlume/native/game_checkout/surface.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::purchase {

namespace game_checkout = orlume::auth::game_checkout;

// One message bound for one presentation's surface.
struct Delivery {
  std::optional<Sender> sender;
  json::Value payload;
  std::uint64_t epoch = 0;
  // Queues the message, or ends the presentation when its surface cannot take it.
  void send(const platform::App& app) &&;
};

// Where the player goes after a presentation, valid while nothing newer happened.
struct Navigation {
  enum class Target { main_window, sparks_page };
  std::uint64_t mark = 0;
  std::uint64_t generation = 0;
  Target target = Target::main_window;
  void dispatch(const platform::App& app) const;
};

struct Presentation {
  game_checkout::Snapshot applied_state;
  std::string player_id;
  std::string prompt_id;
  std::optional<std::string> spending{};
  std::uint64_t epoch = 0;
  std::optional<Surface> surface{};
  bool surface_ready = false;
  bool in_flight = false;

  [[nodiscard]] Delivery message(json::Value payload) const;
  // The snapshot message, once the surface is there and ready and the eligibility is known.
  [[nodiscard]] std::optional<Delivery> snapshot() const;
};

struct State {
  std::optional<Presentation> presentation;
  std::optional<std::string> closed_prompt_id;
  std::optional<std::string> player_id;
  std::uint64_t epoch_counter = 0;
  std::uint64_t latest_epoch = 0;
  std::uint64_t generation = 0;
  std::uint64_t revision = 0;
};

// An answer from a surface bound for the daemon: for the message `id`, or the cancel behind a wish
// to buy sparks (no id).
struct DaemonRequest {
  std::optional<std::uint64_t> id;
  std::string player_id;
  game_checkout::Action action;
  std::uint64_t generation = 0;
};
using Prepared = std::variant<std::monostate, Delivery, DaemonRequest>;

class Purchases {
 public:
  static constexpr std::chrono::seconds kReadyLimit{15};

  explicit Purchases(PresenterPlace place, std::chrono::milliseconds ready_limit = kReadyLimit)
      : place_(std::move(place)), ready_limit_(ready_limit) {}

  void account(const orlume::auth::Account& account);
  // Never on the main thread's loop: a new presenter is spawned there while this waits.
  async::awaitable<void> update(platform::App app, game_checkout::Snapshot pushed);
  void disconnect();

  // Removes the presentation of `epoch`, hands it to `removed` after unlocking; the navigation back
  // to the main window when there was one.
  std::optional<Navigation> close_with(std::uint64_t epoch, const std::function<void(Presentation)>& removed);
  bool navigate_with(const Navigation& navigation, const platform::App& app);

  // What a surface message of `surface_epoch` leads to.
  [[nodiscard]] Prepared prepare_receive(std::uint64_t surface_epoch, Message message);
  // After the daemon answered `request`: the reply to send, a navigation, or nothing when the
  // presentation it belonged to has gone.
  [[nodiscard]] std::variant<std::monostate, Delivery, Navigation> finish_receive(
      std::uint64_t surface_epoch, const DaemonRequest& request, json::Value outcome, bool succeeded);

  // The eligibility read's result for the presentation of `epoch`.
  [[nodiscard]] std::optional<Delivery> set_spending(std::uint64_t epoch, const std::string& player_id,
                                                     std::string spending);
  // Whether the presentation of `epoch` is still waiting for "ready" or its eligibility.
  [[nodiscard]] bool still_waiting(std::uint64_t epoch);
  [[nodiscard]] std::optional<std::string> prompt_of(std::uint64_t epoch);
  // Whether a presentation of `epoch` exists.
  [[nodiscard]] bool current(std::uint64_t epoch);
  // The prompt presented now, and the last one whose presentation ended by itself.
  [[nodiscard]] std::optional<std::string> presented_prompt();
  [[nodiscard]] std::optional<std::string> closed_prompt();
  [[nodiscard]] std::chrono::milliseconds ready_limit() const { return ready_limit_; }

 private:
  struct Started;
  std::optional<Presentation> take_presentation();
  async::awaitable<void> present(platform::App app, std::uint64_t epoch, std::optional<std::uint32_t> pid,
                                 std::string player_id);

  PresenterPlace place_;
  std::chrono::milliseconds ready_limit_;
  std::mutex mutex_;
  State state_;
};

// The presentation of `epoch` ends because its surface has gone; the main window comes forward.
void surface_closed(const platform::App& app, std::uint64_t epoch);

// Handles one surface message of `surface_epoch` to its end, the daemon's answer included.
async::awaitable<void> receive(platform::App app, Message message, std::uint64_t surface_epoch);

// The epoch in a purchase window's label ("purchase-12"), in canonical decimal only.
[[nodiscard]] std::optional<std::uint64_t> surface_epoch(std::string_view label);

}  // namespace orlume::native::purchase
