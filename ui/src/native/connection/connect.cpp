/*
 * Takes a page from no link to a running event pump. It resets what hung on the previous link,
 * aborts the old pump, attaches to or starts the daemon, opens the four state watches, and shows
 * their first replies to the native observers before the page. The streams then move into a new
 * pump, which delivers what follows. The lock on the pump slot is held from the old pump's abort
 * to the new one's start, so two connects cannot interleave there.
 */
#include "orlume/native/connection/connect.hpp"

#include <variant>

#include "event_pump.hpp"
#include "orlume/core/async/spawn.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/connection/neighbours.hpp"
#include "orlume/native/connection/status.hpp"

namespace orlume::native {

namespace {

using protocol::Response;
using Failure = Result<void, std::string>;

Failure failure(std::string_view text) {
  return fail(std::string(text));
}

// A watch whose first reply is of the expected kind, or none.
template <typename Kind>
async::awaitable<std::optional<client::Subscription>> open_watch(
    async::awaitable<IoResult<client::Subscription>> opening) {
  auto watch = co_await std::move(opening);
  // A failed subscription and a first reply of another kind give the same empty result, so the
  // caller needs just one message per watch.
  if (!watch || !std::holds_alternative<Kind>(watch->first)) co_return std::nullopt;
  co_return std::move(*watch);
}

struct Watches {
  client::Subscription account;
  client::Subscription library;
  client::Subscription social;
  client::Subscription game_checkout;
};

// The four state watches in their fixed order; the first failure closes what was opened.
async::awaitable<Result<Watches, std::string>> open_state_watches(const std::filesystem::path& directory) {
  // The task is made as a local before it is awaited, which keeps its command argument out of the
  // awaited expression; read_stream in the event pump tells what g++ 12 did to arguments made
  // there.
  auto opening_account = open_watch<Response::Account>(
      client::subscribe_to(directory, protocol::Command{protocol::Command::AccountWatch{}}));
  auto account = co_await std::move(opening_account);
  if (!account) co_return fail(std::string(kNoAccount));
  auto opening_library = open_watch<Response::Library>(client::subscribe_library(directory));
  auto library = co_await std::move(opening_library);
  if (!library) co_return fail(std::string(kNoLibrary));
  auto opening_social = open_watch<Response::Social>(client::subscribe_social(directory));
  auto social = co_await std::move(opening_social);
  if (!social) co_return fail(std::string(kNoOrlume));
  auto opening_checkout = open_watch<Response::GameCheckout>(
      client::subscribe_to(directory, protocol::Command{protocol::Command::GameCheckoutWatch{}}));
  auto checkout = co_await std::move(opening_checkout);
  if (!checkout) co_return fail(std::string(kNoOrlume));
  co_return Watches{std::move(*account), std::move(*library), std::move(*social), std::move(*checkout)};
}

// Refers into the replies held by Watches and copies nothing, so it must not outlive them.
struct FirstStates {
  const orlume::auth::Account& account;
  const orlume::library::Snapshot& library;
  const orlume::auth::social::Snapshot& social;
  const orlume::auth::game_checkout::Snapshot& checkout;
};

FirstStates first_states(const Watches& watches) {
  // std::get throws on another kind; open_state_watches has already checked each first reply, so
  // that cannot happen here.
  return FirstStates{std::get<Response::Account>(watches.account.first).account,
                     std::get<Response::Library>(watches.library.first).library,
                     std::get<Response::Social>(watches.social.first).social,
                     std::get<Response::GameCheckout>(watches.game_checkout.first).checkout};
}

// What the pump starts from: the first account status and the watch of the first social state.
struct Remembered {
  orlume::auth::Status account_status;
  std::unique_ptr<SocialWatch> social;
};

// The native observers see the first states.
Remembered observe_first(const platform::App& app, const FirstStates& first) {
  auto& around = neighbours(app);
  around.integration_observe(app, first.library);
  // The status is the pump's starting point for spotting a sign-in: if it is signing_in and the
  // first pushed account is signed_in, the pump reports a fresh sign-in, which it could not tell
  // without this value.
  Remembered remembered{first.account.status, around.social_first(app, first.social)};
  around.analytics_connected(app, first.account, first.library);
  around.purchases_account(app, first.account);
  around.web_games_account(app, first.account);
  return remembered;
}

bool send_first(const platform::Channel& channel, const FirstStates& first) {
  const environment::Environment production(environment::Environment::Production);
  return send_status(channel,
                     connection::Connected{first.account, first.library, production.password_reset()}) &&
         send_status(channel, connection::Social{first.social}) &&
         send_status(channel, connection::GameCheckout{first.checkout});
}

}  // namespace

async::awaitable<Failure> desktop_connect(platform::App app, platform::Channel on_status,
                                          std::reference_wrapper<DaemonLink> link_ref) {
  DaemonLink& link = link_ref;
  auto& around = neighbours(app);
  // These take effect even while an earlier connect still holds the guard.
  around.web_games_disconnect(app);
  around.web_games_observe(app, on_status);
  co_await around.checkout_invalidate(app);
  around.purchases_disconnect(app);

  auto pump = co_await link.event_pump.lock();
  // Aborted under the guard, before Connecting is sent and before a new pump can take the slot.
  if (*pump) (*pump)->abort();
  pump->reset();
  (void)send_status(on_status, connection::Connecting{});

  auto directory = endpoint::default_directory();
  if (!directory) co_return failure(daemon::NO_DIRECTORY);
  // Comes before the state watches because it starts the daemon when nobody listens, and those
  // watches need one that answers.
  auto main = co_await ensure_daemon(link, *directory);
  if (!main) {
    (void)send_status(on_status, connection::Disconnected{});
    co_return failure(kCouldNotConnect);
  }
  auto watches = co_await open_state_watches(*directory);
  if (!watches) co_return fail(std::move(watches).error());

  const FirstStates first = first_states(*watches);
  Remembered remembered = observe_first(app, first);
  // The same order as in the pump: the presentation over the game gets the checkout state before
  // the page does.
  auto presenting = around.purchases_update(app, first.checkout);
  co_await std::move(presenting);
  // When a send fails no pump has been started yet, and the streams opened above close with this
  // frame.
  if (!send_first(on_status, first)) co_return failure(kWindowClosed);

  // Shared by the pump and the handle left in the slot, through which the next connect aborts it.
  auto control = std::make_shared<PumpControl>();
  connection::PumpStart start{std::move(main->stream),
                              std::move(watches->account.stream),
                              std::move(watches->library.stream),
                              std::move(watches->social.stream),
                              std::move(watches->game_checkout.stream),
                              app,
                              on_status,
                              control,
                              remembered.account_status,
                              std::move(remembered.social)};
  async::spawn(co_await async::asio::this_coro::executor, connection::run_event_pump(std::move(start)),
               "run_event_pump");
  *pump = PumpHandle(control);
  co_return Failure{};
}

}  // namespace orlume::native
