// The commands through which the main page drives the payment view.

#include "orlume/native/commerce/commands.hpp"

namespace orlume::native::commerce {

namespace {

const std::string NO_PAYMENT_STATE = "Payment closed";

}  // namespace

// A missing Checkout and a Checkout without a session give the same empty answer, so the page has
// one case to handle.
async::awaitable<std::optional<checkout::View>> desktop_checkout_state(platform::App app) {
  auto* state = checkout::of(app);
  if (state == nullptr) co_return std::nullopt;
  auto reading = state->view();
  co_return co_await std::move(reading);
}

async::awaitable<Result<void, std::string>> desktop_checkout_mount(platform::App app, std::uint64_t id) {
  auto* state = checkout::of(app);
  // Mounting cannot succeed without the state, so this is an error; closing treats the same case
  // as success, since nothing is left to close.
  if (state == nullptr) co_return fail(NO_PAYMENT_STATE);
  auto mounting = state->mount(std::move(app), id);
  co_return co_await std::move(mounting);
}

async::awaitable<Result<void, std::string>> desktop_checkout_close(platform::App app, std::uint64_t id) {
  auto* state = checkout::of(app);
  if (state == nullptr) co_return Result<void, std::string>{};
  // An id that is no longer current is ignored by end, so a late close records nothing and still
  // succeeds. A matching one records checkout_closed with the outcome cancelled.
  auto ending = state->end(std::move(app), id, std::string("cancelled"));
  co_await std::move(ending);
  co_return Result<void, std::string>{};
}

async::awaitable<Result<void, std::string>> desktop_checkout_browser(platform::App app, std::uint64_t id) {
  auto* state = checkout::of(app);
  if (state == nullptr) co_return fail(NO_PAYMENT_STATE);
  auto opening = state->open_in_browser(std::move(app), id);
  co_return co_await std::move(opening);
}

}  // namespace orlume::native::commerce
