#include "orlume/analytics/sender.hpp"

#include <optional>

#include "orlume/core/http/client.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::analytics {

namespace {

namespace asio = boost::asio;
using namespace boost::asio::experimental::awaitable_operators;

// The sender's own state across batches.
struct Poster {
  std::shared_ptr<Shared> shared;
  Delivery delivery;
  http::Client client;
  std::string batch_url;
  std::uint32_t failures = 0;
};

// No redirect is followed and the response body is never kept.
http::Request batch_request(const Poster& poster, std::string body) {
  return {.method = http::Method::post,
          .url = poster.batch_url,
          .headers = {{"Content-Type", "application/json"}},
          .body = std::move(body),
          .timeout = poster.delivery.request_timeout};
}

async::awaitable<IoResult<http::Response>> post_once(Poster& poster, const http::Request& request) {
  co_return co_await poster.delivery.runtime->post_blocking(
      [&poster, &request] { return http::successful(poster.client.send(request)); });
}

// Up to three attempts; the batch is dropped after the last failure or once it is no longer allowed.
async::awaitable<void> send(Poster& poster, const Batch& batch) {
  auto body = batch_body(batch, poster.delivery.settings.project_key);
  if (!body) co_return;
  const http::Request request = batch_request(poster, std::move(*body));
  for (unsigned attempt = 1; attempt <= ATTEMPTS_PER_BATCH; ++attempt) {
    if (!poster.shared->with([&](Analytics& state) { return state.allows(batch); })) co_return;
    if (co_await post_once(poster, request)) {
      poster.failures = 0;
      co_return;
    }
    ++poster.failures;
    const auto pause = retry_after(poster.failures);
    co_await poster.delivery.sleeper->sleep(pause, Pause::back_off);
  }
}

// Until woken by a backlog or the idle wait has passed.
async::awaitable<void> idle(Poster& poster) {
  try {
    auto woken_or_idle =
        poster.shared->wakeup().wait() || poster.delivery.sleeper->sleep(IDLE_WAIT, Pause::idle);
    co_await std::move(woken_or_idle);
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
  auto client = http::Client::create();
  if (!client) co_return;
  const std::string batch_url = delivery.settings.host + "/batch/";
  Poster poster{std::move(shared), std::move(delivery), std::move(*client), batch_url};
  for (;;) {
    co_await idle(poster);
    while (auto batch = poster.shared->with([](Analytics& state) { return state.next_batch(); })) {
      co_await send(poster, *batch);
    }
  }
}

}  // namespace orlume::analytics
