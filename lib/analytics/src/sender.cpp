#include "orlume/analytics/sender.hpp"

#include <optional>

#include "orlume/analytics/curl_transport.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::analytics {

namespace {

namespace asio = boost::asio;
using namespace boost::asio::experimental::awaitable_operators;

bool succeeded(const IoResult<long>& status) {
  return status && *status >= 200 && *status <= 299;
}

// The sender's own state across batches.
struct Poster {
  std::shared_ptr<Shared> shared;
  Delivery delivery;
  CurlTransport transport;
  std::string batch_url;
  std::uint32_t failures = 0;
};

async::awaitable<IoResult<long>> post_once(Poster& poster, const std::string& body) {
  co_return co_await poster.delivery.runtime->post_blocking(
      [&poster, &body] { return poster.transport.post_json(poster.batch_url, body); });
}

// Up to three attempts; the batch is dropped after the last failure or once it is no longer allowed.
async::awaitable<void> send(Poster& poster, const Batch& batch) {
  auto body = batch_body(batch, poster.delivery.settings.project_key);
  if (!body) co_return;
  for (unsigned attempt = 1; attempt <= ATTEMPTS_PER_BATCH; ++attempt) {
    if (!poster.shared->with([&](Analytics& state) { return state.allows(batch); })) co_return;
    if (succeeded(co_await post_once(poster, *body))) {
      poster.failures = 0;
      co_return;
    }
    ++poster.failures;
    co_await poster.delivery.sleeper->sleep(retry_after(poster.failures), Pause::back_off);
  }
}

// Until woken by a backlog or the idle wait has passed.
async::awaitable<void> idle(Poster& poster) {
  try {
    co_await (poster.shared->wakeup().wait() || poster.delivery.sleeper->sleep(IDLE_WAIT, Pause::idle));
  } catch (const boost::system::system_error&) {
    // A wait that ends in an error is the same as one that timed out.
  }
}

}  // namespace

Result<std::string, json::WriteError> batch_body(const Batch& batch, std::string_view project_key) {
  return json::write(BatchBody{std::string(project_key), batch.events});
}

async::awaitable<void> SteadySleeper::sleep(std::chrono::milliseconds duration, Pause) {
  asio::steady_timer timer(co_await asio::this_coro::executor, duration);
  co_await timer.async_wait(asio::use_awaitable);
}

async::awaitable<void> deliver(std::shared_ptr<Shared> shared, Delivery delivery) {
  if (delivery.runtime == nullptr || !delivery.sleeper) co_return;
  auto transport = CurlTransport::create(delivery.request_timeout);
  if (!transport) co_return;
  const std::string batch_url = delivery.settings.host + "/batch/";
  Poster poster{std::move(shared), std::move(delivery), std::move(*transport), batch_url};
  for (;;) {
    co_await idle(poster);
    while (auto batch = poster.shared->with([](Analytics& state) { return state.next_batch(); })) {
      co_await send(poster, *batch);
    }
  }
}

}  // namespace orlume::analytics
