// The password commands' one flow: the daemon's attempt, the security check, then the operation on
// a new connection. The slot is held from the start of the check to the end of the call; whatever
// ends the call closes the window and, once the daemon named an attempt, cancels it there.

#include "password_flow.hpp"

#include <array>
#include <random>

#include "orlume/client/connect.hpp"
#include "orlume/client/request.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/request.hpp"

namespace orlume::native::auth::challenge {

namespace {

using protocol::Response;
namespace response = protocol::response;

constexpr auto kWholeCheck = std::chrono::seconds{300};
constexpr auto kSecondRequest = std::chrono::seconds{60};

// A fresh version-4 UUID in its lower-case text form.
std::string random_nonce() {
  std::random_device source;
  std::array<std::uint8_t, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(source());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

// What the daemon's rejection says, or "unavailable" for anything that is not an answer.
Problem rejection_or_unavailable(const Response& reply) {
  if (const auto* rejected = std::get_if<response::AuthRejected>(&reply)) return rejected->problem;
  return Problem::unavailable;
}

async::awaitable<IoResult<Response>> write_and_read(client::Stream& stream, protocol::Command command) {
  const protocol::Request request{.command = std::move(command)};
  auto writing = protocol::write_request(stream, request);
  auto written = co_await std::move(writing);
  if (!written) co_return fail(std::move(written).error());
  auto reading = client::read_response(stream);
  co_return co_await std::move(reading);
}

// The operation itself, on its own connection, within one limit for writing and reading.
async::awaitable<Result<Response, Problem>> second_request(client::Stream stream, protocol::Command command,
                                                           async::Clock::duration limit) {
  auto exchanging = async::with_deadline(stream, write_and_read(stream, std::move(command)), limit);
  auto reply = co_await std::move(exchanging);
  if (!reply)
    co_return fail(reply.error().kind == IoErrorKind::TimedOut ? Problem::timed_out : Problem::unavailable);
  if (std::holds_alternative<response::AuthRejected>(*reply))
    co_return fail(rejection_or_unavailable(*reply));
  co_return std::move(*reply);
}

// The daemon's attempt for this check, reserved in the slot, and the window opened.
async::awaitable<Result<void, Problem>> begin(Flow& flow) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(Problem::unavailable);
  auto asking = client::request(*directory, protocol::command::AuthPasswordBegin{});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(Problem::unavailable);
  const auto* ready = std::get_if<response::AuthPasswordReady>(&*reply);
  if (ready == nullptr) co_return fail(rejection_or_unavailable(*reply));
  flow.attempt = ready->attempt;
  if (!flow.challenge.requests().reserve(flow.nonce, ready->attempt)) co_return fail(Problem::cancelled);
  co_return flow.challenge.open(flow.app, flow.nonce);
}

// The check's outcome, or "timed_out" once the whole call's time is up. The wait runs as a child of
// its own race, so the queue's cancellation hook never stays in this coroutine's slot.
async::awaitable<Outcome> token_within_limit(Flow& flow) {
  using namespace async::asio::experimental::awaitable_operators;
  async::asio::steady_timer limit(co_await async::asio::this_coro::executor, flow.until);
  auto racing = flow.receiver.receive() || limit.async_wait(async::use_tuple);
  auto first = co_await std::move(racing);
  if (first.index() == 1) co_return fail(Problem::timed_out);
  co_return std::move(std::get<0>(first));
}

// Both requests and the check between them, each step within what is left of the call's time.
async::awaitable<Result<Response, Problem>> run(Flow& flow, Operation& operation) {
  auto begun = co_await begin(flow);
  if (!begun) co_return fail(begun.error());
  auto token = co_await token_within_limit(flow);
  if (!token) co_return fail(token.error());
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(Problem::unavailable);
  auto connecting = client::connect(*directory);
  auto stream = co_await std::move(connecting);
  if (!stream) co_return fail(Problem::unavailable);
  auto attempt = flow.challenge.requests().claim(flow.nonce);
  if (!attempt) co_return fail(Problem::cancelled);
  close(flow.app, flow.nonce);
  const auto left = std::max<async::Clock::duration>(flow.until - async::Clock::now(), {});
  auto sending = second_request(std::move(*stream), std::move(operation).second(std::move(*token), *attempt),
                                std::min<async::Clock::duration>(kSecondRequest, left));
  auto reply = co_await std::move(sending);
  // A cancel while the operation was under way wins over whatever the daemon answered.
  if (!flow.challenge.requests().current(flow.nonce)) co_return fail(Problem::cancelled);
  co_return reply;
}

}  // namespace

protocol::Command Operation::second(CaptchaToken token, PasswordAttemptId attempt) && {
  namespace command = protocol::command;
  switch (kind) {
    case Kind::sign_in:
      return command::AuthPassword{.email = std::move(email),
                                   .password = std::move(password),
                                   .captcha_token = std::move(token),
                                   .attempt = attempt};
    case Kind::sign_up:
      return command::AuthSignUp{.email = std::move(email),
                                 .password = std::move(password),
                                 .captcha_token = std::move(token),
                                 .attempt = attempt};
    case Kind::reset:
      break;
  }
  return command::AuthResetPassword{
      .email = std::move(email), .captcha_token = std::move(token), .attempt = attempt};
}

async::awaitable<Result<Response, Problem>> password_flow(platform::App app, Operation operation,
                                                          std::function<void()> slot_taken) {
  auto* challenge = app.state<Challenge>();
  if (challenge == nullptr) co_return fail(Problem::unavailable);
  Flow flow{.app = app,
            .challenge = *challenge,
            .nonce = random_nonce(),
            .until = async::Clock::now() + kWholeCheck};
  Result<Response, Problem> result = fail(Problem::busy);
  if (challenge->requests().start(flow.nonce, flow.receiver.sender()) == Start::started) {
    if (slot_taken) slot_taken();
    auto running = run(flow, operation);
    result = co_await std::move(running);
    (void)challenge->requests().take(flow.nonce);
  }
  close(app, flow.nonce);
  if (!result && flow.attempt) cancel_helper(app, *flow.attempt);
  co_return result;
}

}  // namespace orlume::native::auth::challenge
