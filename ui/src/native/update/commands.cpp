/*
 * Answers the page's update requests: status reads the current offer, retry checks first and then
 * reads it, and restart gives an empty offer on success. The page learns only that a failed check
 * made updates unavailable; the detail goes to the log.
 */
#include "orlume/native/update/commands.hpp"

#include "orlume/core/log.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native::update {

namespace {

// A check now, outside the schedule: its failure does not count in the back-off.
async::awaitable<UpdateReply> retry(platform::App app) {
  auto checked = co_await check(app);
  if (!checked) {
    log::warn(kLogTarget, "update_check_failed", {{"error", platform::updater::describe(checked.error())}});
    co_return fail(Problem::unavailable);
  }
  co_return offered(app);
}

}  // namespace

async::awaitable<UpdateReply> desktop_update(platform::App app, Action action) {
  switch (action) {
    case Action::status:
      co_return offered(app);
    case Action::retry: {
      auto reply = co_await retry(app);
      co_return reply;
    }
    case Action::restart: {
      auto restarted = co_await restart(app);
      if (!restarted) co_return fail(restarted.error());
      co_return std::optional<Available>{};
    }
  }
  // Reached only by a value outside the named actions.
  co_return fail(Problem::unavailable);
}

}  // namespace orlume::native::update
