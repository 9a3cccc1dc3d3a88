/*
 * Decides which events may leave the program and holds them until the sender takes them. open()
 * restores the saved state and holds the start-up events; record() validates an event, checks
 * eligibility and hands it to push(), which applies sampling and caps, stamps it and queues it.
 * release() pushes what was held once the account becomes eligible, while forget() discards
 * everything tied to the current anonymous id. next_batch() moves events out, and allows() tells
 * whether such a batch may still be sent.
 */
#include "orlume/analytics/analytics.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "orlume/analytics/anonymous_id.hpp"
#include "orlume/analytics/catalog.hpp"
#include "orlume/analytics/sampling.hpp"
#include "orlume/analytics/timestamp.hpp"
#include "orlume/analytics/validate.hpp"
#include "orlume/analytics/version.hpp"

namespace orlume::analytics {

namespace {

constexpr std::string_view SCREEN_EVENT = "$screen";
constexpr std::string_view SCREEN_NAME = "$screen_name";

Clock system_clock_or(Clock clock) {
  if (clock) return clock;
  return [] { return std::chrono::system_clock::now(); };
}

// The shortest text that reads back as the same double.
std::string number_text(double value) {
  return fmt::format("{}", value);
}

void sort_unique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

// Both texts must parse, so a first run with no stored version counts as no update. Parts compare
// as numbers: 1.0.14 is newer than 1.0.9.
bool newer_than(std::string_view running, std::string_view previous) {
  auto now = newer::parts(running);
  auto before = newer::parts(previous);
  return now && before && *now > *before;
}

}  // namespace

Analytics Analytics::open(BuildInfo build, std::optional<std::filesystem::path> path,
                          std::string_view launch_source, Clock clock) {
  Analytics state;
  state.version = std::move(build.version);
  state.platform = std::move(build.platform);
  state.staging = build.staging;
  state.path = std::move(path);
  state.clock = system_clock_or(std::move(clock));
  if (state.path) state.saved = load_saved(*state.path);
  // The binary searches in opted_out() and set_share() need this list ascending, and a loaded file
  // does not guarantee that.
  sort_unique(state.saved.opted_out);
  state.held.push_back({"app_opened", {{"launch_source", json::Value::string(std::string(launch_source))}}});
  // The running version replaces the stored one before save(), so the next start of the same
  // version holds no second app_updated.
  const std::string previous = std::exchange(state.saved.app_version, state.version);
  if (newer_than(state.version, previous)) state.held.push_back({"app_updated", {}});
  state.save();
  return state;
}

Result<void, Rejected> Analytics::capture(std::string_view event, Properties properties) {
  if (!is_window_event(event)) return fail(Rejected{std::string(event) + " is not a window event"});
  return record(event, std::move(properties));
}

Result<void, Rejected> Analytics::record(std::string_view event, Properties properties) {
  // Validation comes before eligibility, so a malformed event gets its reason even when nothing
  // may be recorded; an ineligible one gets an empty Rejected.
  auto valid = validate(embedded_catalog(), event, properties, platform);
  if (!valid) return fail(Rejected{std::move(valid.error())});
  if (!eligible()) return fail(Rejected{});
  if (event == SCREEN_EVENT) {
    auto name = properties.find(SCREEN_NAME);
    std::optional<json::Value> screen;
    if (name != properties.end()) screen = name->second;
    // Showing the same screen again succeeds without queueing anything.
    if (screen == last_screen) return {};
    last_screen = std::move(screen);
  }
  // The exchange clears the flag, so one sign-up yields one sign_up_completed, queued ahead of the
  // onboarding event.
  if (event == "onboarding_completed" && std::exchange(signed_up, false)) push("sign_up_completed", {});
  push(event, std::move(properties));
  return {};
}

// The order matters: an event outside the sample returns before within_caps() and so uses up no
// allowance. Cap refusals and evictions from a full queue count as dropped; a missing id or an
// unsampled installation does not.
void Analytics::push(std::string_view event, Properties properties) {
  if (!ensure_anonymous_id()) return;
  if (!in_sample(saved.installation, sample_rate)) return;
  if (!within_caps(unix_seconds(clock()))) {
    ++saved.dropped;
    return;
  }
  if (queue.size() >= QUEUE_LIMIT) {
    queue.pop_front();
    ++saved.dropped;
  }
  stamp(event, properties);
  queue.push_back(
      Event{std::string(event), saved.installation, to_object(properties), rfc3339_millis(clock())});
}

bool Analytics::ensure_anonymous_id() {
  if (!saved.installation.empty()) return true;
  auto drawn = draw_anonymous_id();
  if (!drawn) return false;
  saved.installation = std::move(*drawn);
  // Stored at once so that a restart keeps the same id, and with it the same sampling result.
  save();
  return true;
}

bool Analytics::within_caps(std::int64_t now) {
  if (now != second) {
    second = now;
    second_events = 0;
  }
  // A clock set back before the window's start also opens a new window; otherwise the old count
  // would last until the clock caught up. The day count is part of the saved state and survives
  // restarts, unlike the second and run counts.
  if (now - saved.day_started >= DAY_SECONDS || now < saved.day_started) {
    saved.day_started = now;
    saved.day_events = 0;
  }
  // All three caps are tested before any counter moves, so a refused event consumes nothing.
  if (second_events >= PER_SECOND_CAP || run_events >= PER_RUN_CAP || saved.day_events >= PER_DAY_CAP)
    return false;
  ++second_events;
  ++run_events;
  ++saved.day_events;
  return true;
}

void Analytics::stamp(std::string_view event, Properties& properties) const {
  auto text = [](std::string_view value) { return json::Value::string(std::string(value)); };
  // insert_or_assign lets the stamped values win over properties of the same name given by the
  // caller.
  properties.insert_or_assign("product", text("orlume_games"));
  properties.insert_or_assign("platform", text(platform));
  properties.insert_or_assign("environment", text(staging ? "staging" : "production"));
  properties.insert_or_assign("app_version", text(version));
  properties.insert_or_assign("app_language", text("en"));
  properties.insert_or_assign("signed_in", json::Value::boolean(account_id.has_value()));
  properties.insert_or_assign("$geoip_disable", json::Value::boolean(true));
  properties.insert_or_assign("sample_rate", json::Value::number(number_text(sample_rate)));
  properties.insert_or_assign("$process_person_profile", json::Value::boolean(false));
  properties.insert_or_assign("$lib", text("orlume-desktop"));
  if (event == SCREEN_EVENT) {
    auto name = properties.find(SCREEN_NAME);
    if (name != properties.end()) properties.insert_or_assign("$screen", name->second);
  }
}

void Analytics::release() {
  if (!eligible()) return;
  // Held events go first, ahead of the sign-in. They pass through push() now, so their timestamps
  // show the release, not the moment they were held.
  for (auto& entry : std::exchange(held, {})) push(entry.event, std::move(entry.properties));
  if (auto sign_in = std::exchange(pending_sign_in, std::nullopt)) {
    Properties properties;
    if (sign_in->method) properties.emplace("method", json::Value::string(*sign_in->method));
    push("sign_in_completed", std::move(properties));
  }
}

void Analytics::forget() {
  queue.clear();
  held.clear();
  // Batches already taken carry the old number, which makes allows() refuse them.
  ++generation;
  pending_sign_in.reset();
  last_screen.reset();
  if (!saved.installation.empty()) {
    saved.installation.clear();
    save();
  }
}

Preference Analytics::set_share(bool share) {
  if (!account_id) return {};
  auto& list = saved.opted_out;
  // The lower bound serves as both membership test and insertion point, keeping the list sorted
  // without repeats.
  auto at = std::lower_bound(list.begin(), list.end(), *account_id);
  const bool listed = at != list.end() && *at == *account_id;
  if (!share) {
    if (!listed) list.insert(at, *account_id);
    forget();
  } else {
    if (listed) list.erase(at);
    release();
  }
  // forget() saves just when it clears an id, so this call is what surely stores the changed list.
  save();
  return preference();
}

Preference Analytics::preference() const {
  if (!account_id) return {};
  return Preference{.eligible = age_band == AgeBand::adult, .share = !opted_out(*account_id)};
}

std::optional<Batch> Analytics::next_batch() {
  // push() changes the day and dropped counters in memory alone; this stores them even when the
  // queue is empty.
  save();
  const std::size_t count = std::min(queue.size(), BATCH_LIMIT);
  if (count == 0) return std::nullopt;
  Batch batch{.events = {}, .generation = generation};
  batch.events.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    batch.events.push_back(std::move(queue.front()));
    queue.pop_front();
  }
  return batch;
}

bool Analytics::allows(const Batch& batch) const {
  if (!eligible() || batch.generation != generation) return false;
  return std::all_of(batch.events.begin(), batch.events.end(),
                     [&](const Event& event) { return event.distinct_id == saved.installation; });
}

void Analytics::save() const {
  if (!path) return;
  // A failed write leaves the state in memory as it is; the next save tries again.
  (void)store_saved(*path, saved);
}

bool Analytics::eligible() const {
  return eligible_with(age_band);
}

bool Analytics::opted_out(std::string_view id) const {
  return std::binary_search(saved.opted_out.begin(), saved.opted_out.end(), id, std::less<>{});
}

bool Analytics::eligible_with(std::optional<AgeBand> band) const {
  return account_id && !opted_out(*account_id) && band == AgeBand::adult;
}

}  // namespace orlume::analytics
