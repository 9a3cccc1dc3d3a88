// The update check: manifest, offer, download with progress, signature, outcome.

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/log.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/native/update/rules.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/updater/version.hpp"

namespace orlume::native::update {

namespace {

namespace updater = platform::updater;

// Lowers the checking flag however the check ends.
struct CheckingFlag {
  std::atomic<bool>& flag;
  ~CheckingFlag() { flag.store(false); }
};

updater::Error no_runtime() {
  return updater::error(updater::ErrorKind::Settings, "no async runtime");
}

// The key and the manifest address replace whatever the copied settings held for them.
updater::Settings settings_for(const Config& config) {
  updater::Settings settings = config.settings;
  settings.public_key = config.public_key;
  settings.endpoints = {config.manifest_url};
  return settings;
}

// The same version is ready already: only a changed `required` is stored and announced.
bool keep_ready_offer(const platform::App& app, Updates& updates, const updater::Update& update,
                      bool required) {
  std::lock_guard lock(updates.offers_mutex);
  auto& current = updates.offers.current();
  // The version alone is not enough: an offer that is still downloading or has failed must go
  // through the download again.
  if (!current || current->update.version != update.version ||
      !std::holds_alternative<offer::Ready>(current->package)) {
    return false;
  }
  if (current->details.required != required) {
    current->details.required = required;
    announce(app, current->details.available(Phase::ready));
  }
  return true;
}

// The download's progress: counts every chunk, announces at most once per interval.
class Progress {
 public:
  Progress(const platform::App& app, Updates& updates, Details& details)
      : app_(app), updates_(updates), details_(details), throttle_(updates.config.monotonic_clock()) {}

  // Called from the blocking pool while download is suspended, so the shared details have one user
  // at a time.
  void chunk(std::size_t length, std::optional<std::uint64_t> total) {
    details_.received += length;
    details_.total = total;
    // A chunk that is not due is still counted, so the next announcement carries the full sum. The
    // stored offer lags behind in the same way.
    if (!throttle_.due(updates_.config.monotonic_clock())) return;
    {
      std::lock_guard lock(updates_.offers_mutex);
      if (auto& current = updates_.offers.current()) current->details = details_;
    }
    announce(app_, details_.available(Phase::downloading));
  }

 private:
  const platform::App& app_;
  Updates& updates_;
  Details& details_;
  ProgressThrottle throttle_;
};

// Stores the outcome in the offer, if it is still there, and announces it.
void finish(const platform::App& app, Updates& updates, const Details& details,
            Result<std::string, updater::Error>& package) {
  // Built under the lock and announced after it is released; it stays empty when the offer has
  // gone.
  std::optional<Available> outcome;
  {
    std::lock_guard lock(updates.offers_mutex);
    if (auto& current = updates.offers.current()) {
      current->details = details;
      if (package) {
        // Moves the bytes out of the caller's result, which afterwards serves only to tell success
        // from failure.
        current->package = offer::Ready{std::move(*package)};
      } else {
        current->package = offer::Failed{};
      }
      outcome = current->details.available(offer::phase_of(current->package));
    }
  }
  if (outcome) announce(app, outcome);
}

// The update is taken by value so that it lives in the coroutine's frame: the blocking work refers
// to it and to the progress object while the coroutine is suspended.
async::awaitable<CheckResult> download(platform::App app, Updates& updates, async::Runtime& runtime,
                                       updater::Update update) {
  Details details{update.version, highlights(update.manifest),
                  required(update.manifest, update.current_version), 0, std::nullopt};
  {
    // Stored before the download starts, so that progress and the outcome have an offer to write
    // to and offered() can already report it.
    std::lock_guard lock(updates.offers_mutex);
    updates.offers.store({details, update, offer::Downloading{}});
  }
  announce(app, details.available(Phase::downloading));
  Progress progress(app, updates, details);
  auto package = co_await runtime.post_blocking([&update, &progress] {
    return update.download([&progress](std::size_t length, std::optional<std::uint64_t> total) {
      progress.chunk(length, total);
    });
  });
  // Comes before the error return, so a failed download also leaves its offer marked as failed.
  finish(app, updates, details, package);
  if (!package) co_return fail(std::move(package.error()));
  log::info(kLogTarget, "update_ready", {{"version", update.version}});
  if (updates.config.update_ready) updates.config.update_ready(update.version);
  co_return CheckResult{};
}

}  // namespace

// A missing state, or a running version that is unreadable or zero, ends as a success with nothing
// looked up, and the offer stays as it was.
async::awaitable<CheckResult> check(platform::App app) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr) co_return CheckResult{};
  auto running = updater::Version::parse(updates->config.running_version);
  if (!running || running->is_zero()) co_return CheckResult{};
  // One check runs at a time. A second caller gets success at once and does not wait for the
  // first.
  if (updates->checking.exchange(true)) co_return CheckResult{};
  // Made only after the flag was won; made earlier, a refused caller would lower the flag of the
  // check still running.
  CheckingFlag lower{updates->checking};

  auto* runtime = app.state<async::Runtime>();
  if (runtime == nullptr) co_return fail(no_runtime());
  auto built = updater::Updater::build(settings_for(updates->config), updates->config.running_version);
  if (!built) co_return fail(std::move(built.error()));
  auto found = co_await runtime->post_blocking([&built] { return built->check(); });
  if (!found) co_return fail(std::move(found.error()));

  if (!*found) {
    {
      std::lock_guard lock(updates->offers_mutex);
      // Finding no update withdraws any earlier offer, a ready one included.
      updates->offers.clear();
    }
    announce(app, std::nullopt);
    co_return CheckResult{};
  }
  updater::Update& update = **found;
  if (keep_ready_offer(app, *updates, update, required(update.manifest, update.current_version))) {
    co_return CheckResult{};
  }
  auto downloading = download(app, *updates, *runtime, std::move(update));
  co_return co_await std::move(downloading);
}

async::awaitable<void> scheduled(platform::App app, bool focused) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr) co_return;
  {
    std::lock_guard lock(updates->schedule_mutex);
    // The schedule decides whether a check is due. Its lock is released before the wait below,
    // since a coroutine may resume on another thread and a mutex must be unlocked by the thread
    // that locked it.
    if (!begin_scheduled_check(updates->schedule, updates->config.wall_clock(), focused)) co_return;
  }
  auto outcome = co_await check(app);
  {
    std::lock_guard lock(updates->schedule_mutex);
    // Runs for a failed check as well, so each begun check is also ended in the schedule.
    end_scheduled_check(updates->schedule, outcome.has_value());
  }
  if (!outcome) log::warn(kLogTarget, "update_check_failed", {{"error", updater::describe(outcome.error())}});
}

async::awaitable<void> focused(platform::App app) {
  auto checking = scheduled(std::move(app), true);
  co_await std::move(checking);
}

// Checks at once, then asks the schedule again 60 seconds after each round ends; most of the
// pacing is left to begin_scheduled_check.
async::awaitable<void> start(platform::App app) {
  auto executor = co_await async::asio::this_coro::executor;
  async::asio::steady_timer timer(executor);
  for (;;) {
    co_await scheduled(app, false);
    timer.expires_after(std::chrono::seconds(60));
    // The tuple form hands over a timer error as a value, where the plain form would throw and end
    // the loop.
    auto [ignored] = co_await timer.async_wait(async::asio::as_tuple(async::asio::use_awaitable));
    (void)ignored;
  }
}

void start_loop(const platform::App& app) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr || !self_updating(updates->config.running_version)) return;
  // The first call starts the loop and later ones return; on_focus reads the same flag, so gaining
  // focus starts no check before the loop exists.
  if (updates->looping.exchange(true)) return;
  spawn_on_runtime(app, start(app), "update_loop");
}

void on_focus(const platform::App& app) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr || !updates->looping) return;
  spawn_on_runtime(app, focused(app), "update_focused");
}

}  // namespace orlume::native::update
