// The main watch of this application's daemon: attach to it, or start it and wait for its socket.

#include <chrono>
#include <optional>
#include <variant>

#include "daemon_process.hpp"
#include "orlume/client/stream.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/core/log.hpp"
#include "orlume/native/connection/connect.hpp"

namespace orlume::native {

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 5s;
constexpr auto kRetryPause = 50ms;

// Nothing listens: no socket file (or folder), or a socket file nobody accepts on.
bool nobody_listens(const IoError& error) {
  return error.kind == IoErrorKind::NotFound || error.kind == IoErrorKind::ConnectionRefused;
}

IoError owned_elsewhere() {
  return io_error(IoErrorKind::AlreadyExists, std::string(kHelperOwnedElsewhere));
}

// The daemon at the other end is the process we started: its "ready" names that pid, and so does
// the kernel's record of the connected peer.
bool is_ours(const client::Subscription& watch, std::uint32_t pid) {
  const auto* ready = std::get_if<protocol::Response::Ready>(&watch.first);
  if (ready == nullptr || ready->pid != pid) return false;
  auto peer = client::peer_pid(watch.stream);
  return peer && static_cast<std::uint32_t>(*peer) == pid;
}

// A daemon that was already listening.
IoResult<void> check_attached(const client::Subscription& watch, const std::optional<Helper>& helper) {
  if (!std::holds_alternative<protocol::Response::Ready>(watch.first)) {
    return fail(io_error(IoErrorKind::Other, std::string(kHelperUnexpected)));
  }
  if (!helper || !is_ours(watch, helper->pid)) return fail(owned_elsewhere());
  return {};
}

async::awaitable<void> sleep_for(async::Clock::duration span) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor, span);
  (void)co_await timer.async_wait(async::use_tuple);
}

// Polls the main watch until the started daemon answers, the deadline passes after a failed
// attempt, or an attempt fails for another reason than an absent listener.
async::awaitable<IoResult<client::Subscription>> wait_for_started(const std::filesystem::path& directory,
                                                                  std::uint32_t pid) {
  const auto deadline = async::Clock::now() + kStartLimit;
  for (;;) {
    auto attempt = co_await client::subscribe(directory);
    if (attempt) {
      if (!is_ours(*attempt, pid)) co_return fail(owned_elsewhere());
      co_return attempt;
    }
    if (async::Clock::now() >= deadline || !nobody_listens(attempt.error())) co_return fail(attempt.error());
    co_await sleep_for(kRetryPause);
  }
}

}  // namespace

async::awaitable<IoResult<client::Subscription>> ensure_daemon(DaemonLink& link,
                                                               std::filesystem::path directory) {
  auto helper = co_await link.helper.lock();
  auto first = co_await client::subscribe(directory);
  if (first) {
    ORLUME_CO_TRY(check_attached(*first, *helper));
    co_return first;
  }
  if (!nobody_listens(first.error())) co_return fail(first.error());

  // A daemon we started earlier that no longer answers is asked to stop.
  helper->reset();
  auto started = ORLUME_CO_TRY(connection::start_daemon(directory));
  // On failure `started` is dropped here: its input closes and the daemon stops.
  auto watch = co_await wait_for_started(directory, started.pid);
  if (!watch) co_return fail(std::move(watch).error());
  *helper = std::move(started);
  co_return watch;
}

async::awaitable<void> stop_helper(DaemonLink& link, std::chrono::steady_clock::duration limit) {
  std::optional<Helper> taken;
  {
    auto helper = co_await link.helper.lock();
    taken = std::exchange(*helper, std::nullopt);
  }
  if (!taken) co_return;
  taken->stdin_pipe.reset();
  if (co_await taken->exited.wait(limit) == ExitFlag::Outcome::timed_out) {
    log::warn(kQuitLogTarget, "helper_stop_timed_out");
  }
}

}  // namespace orlume::native
