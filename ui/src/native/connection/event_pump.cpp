#include "event_pump.hpp"

#include <atomic>
#include <variant>

#include "orlume/client/request.hpp"
#include "orlume/core/async/bounded_queue.hpp"
#include "orlume/core/async/spawn.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/connection/neighbours.hpp"
#include "orlume/native/connection/status.hpp"

namespace orlume::native::connection {

namespace {

using namespace async::asio::experimental::awaitable_operators;
using protocol::Response;

constexpr std::size_t kQueueCapacity = 8;

// One read off a stream; `from_main` marks the main watch, where anything at all ends the link.
struct Pushed {
  bool from_main = false;
  IoResult<Response> result;
};
using Queue = async::BoundedQueue<Pushed>;

// The readers' shared sending side: the last one to stop closes the queue.
struct Senders {
  explicit Senders(int count) : remaining(count) {}
  std::atomic<int> remaining;
};

async::awaitable<void> read_stream(client::Stream stream, bool from_main, std::shared_ptr<Queue> queue,
                                   std::shared_ptr<PumpControl> control, std::shared_ptr<Senders> senders) {
  for (;;) {
    auto reading = client::read_response(stream) || control->stopped();
    auto read = co_await std::move(reading);
    if (read.index() == 1) break;
    auto result = std::get<0>(std::move(read));
    const bool failed = !result.has_value();
    // The task is made before it is awaited: g++ 12 relocated a coroutine argument made inside the
    // awaited expression without its move constructor, leaving a short string that pointed into
    // this frame (a bad free later).
    Pushed item{from_main, std::move(result)};
    auto pushing = queue->push(std::move(item)) || control->stopped();
    auto pushed = co_await std::move(pushing);
    // The main watch stream speaks at most once: whatever it says ends the link.
    if (pushed.index() == 1 || !std::get<0>(pushed) || failed || from_main) break;
  }
  if (senders->remaining.fetch_sub(1) == 1) queue->close();
  // The stream closes with this frame.
}

class Forwarder {
 public:
  explicit Forwarder(PumpStart& start) : start_(start), around_(neighbours(start.app)) {}

  // Whether the link goes on after this pushed reply.
  async::awaitable<bool> forward(const Response& reply) {
    if (const auto* account = std::get_if<Response::Account>(&reply)) {
      auto forwarding = forward_account(account->account);
      co_return co_await std::move(forwarding);
    }
    co_return forward_other(reply);
  }

  bool forward_other(const Response& reply) {
    if (const auto* library = std::get_if<Response::Library>(&reply))
      return forward_library(library->library);
    if (const auto* social = std::get_if<Response::Social>(&reply)) return forward_social(social->social);
    if (const auto* checkout = std::get_if<Response::GameCheckout>(&reply))
      return send(GameCheckout{checkout->checkout});
    return false;
  }

  // The presentation over the game sees a pushed prompt state before the page does.
  async::awaitable<void> present(const Response& reply) {
    const auto* checkout = std::get_if<Response::GameCheckout>(&reply);
    if (checkout == nullptr) co_return;
    auto updating = around_.purchases_update(start_.app, checkout->checkout);
    co_await std::move(updating);
  }

  // The end steps: the bookkeeping that depended on the daemon is reset, then the page is told.
  async::awaitable<void> end() {
    around_.purchases_disconnect(start_.app);
    around_.web_games_disconnect(start_.app);
    co_await around_.checkout_invalidate(start_.app);
    (void)send(Disconnected{});
  }

 private:
  bool send(Connection status) { return send_status(start_.channel, status); }

  bool forward_library(const orlume::library::Snapshot& library) {
    around_.integration_observe(start_.app, library);
    around_.analytics_library(start_.app, library);
    return send(Library{library});
  }

  async::awaitable<bool> forward_account(const orlume::auth::Account& account) {
    around_.web_games_account(start_.app, account);
    const orlume::auth::Status status = account.status;
    const bool signed_in_now = start_.last_account_status == orlume::auth::Status::signing_in &&
                               status == orlume::auth::Status::signed_in;
    around_.purchases_account(start_.app, account);
    auto removing = around_.checkout_account(start_.app, account);
    co_await std::move(removing);
    around_.analytics_account(start_.app, account);
    start_.last_account_status = status;
    const bool delivered = send(Account{account});
    if (delivered && signed_in_now) around_.signed_in(start_.app);
    co_return delivered;
  }

  bool forward_social(const orlume::auth::social::Snapshot& social) {
    if (start_.social_watch) start_.social_watch->next(start_.app, social);
    return send(Social{social});
  }

  PumpStart& start_;
  Neighbours& around_;
};

}  // namespace

async::awaitable<void> run_event_pump(PumpStart start) {
  auto executor = co_await async::asio::this_coro::executor;
  auto queue = std::make_shared<Queue>(kQueueCapacity);
  auto control = start.control;
  auto senders = std::make_shared<Senders>(5);
  async::spawn(executor, read_stream(std::move(start.account), false, queue, control, senders),
               "read_watch_stream");
  async::spawn(executor, read_stream(std::move(start.library), false, queue, control, senders),
               "read_watch_stream");
  async::spawn(executor, read_stream(std::move(start.social), false, queue, control, senders),
               "read_watch_stream");
  async::spawn(executor, read_stream(std::move(start.game_checkout), false, queue, control, senders),
               "read_watch_stream");
  async::spawn(executor, read_stream(std::move(start.main), true, queue, control, senders),
               "read_main_stream");

  Forwarder forwarder(start);
  for (;;) {
    auto popping = queue->pop() || control->stopped();
    auto next = co_await std::move(popping);
    if (next.index() == 1 || control->aborted()) co_return;
    auto popped = std::get<0>(std::move(next));
    if (!popped || popped->from_main || !popped->result) break;
    auto presenting = forwarder.present(*popped->result);
    co_await std::move(presenting);
    auto forwarding = forwarder.forward(*popped->result);
    if (!co_await std::move(forwarding)) break;
  }
  if (control->begin_ending()) co_await forwarder.end();
  // The readers let go of their streams, which closes the five connections.
  control->stop_readers();
}

}  // namespace orlume::native::connection
