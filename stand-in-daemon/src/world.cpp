/*
 * Keeps each domain's state in memory and changes it under one async mutex. Handlers act through
 * the Turn that enter() gives. Timed work runs as spawned coroutines that wait first and take a
 * turn only to act, so requests go on in between. After seeding, every new state passes through
 * Turn::change, which counts it and pushes it to the watches. The coroutines hold a plain
 * reference to the world, which must outlive them; seed and close_watches take no lock.
 */
#include "world.hpp"

#include <algorithm>
#include <utility>

#include "orlume/core/async/spawn.hpp"

namespace orlume::stand_in {

World::World(async::asio::any_io_executor executor, Identity self, Scenario scenario)
    : executor_(std::move(executor)), self_(std::move(self)), scenario_(scenario) {}

IoResult<void> World::seed(const std::filesystem::path& folder,
                           std::span<const std::string_view> data_files) {
  for (const std::string_view file : data_files) {
    // A name given twice keeps the domain already loaded.
    if (domains_.contains(file)) continue;
    Domain domain;
    if (!file.empty()) {
      Feed feed = ORLUME_TRY(load_feed(folder / file));
      // The first state becomes current and the rest are queued: three states leave two changes to
      // play.
      domain.state = std::move(feed.states.front());
      domain.script.assign(std::make_move_iterator(feed.states.begin() + 1),
                           std::make_move_iterator(feed.states.end()));
      domain.script_interval = std::chrono::milliseconds(feed.push_interval_ms);
      domain.moment_second = std::chrono::milliseconds(feed.moment_second_ms);
    }
    domains_.emplace(std::string(file), std::move(domain));
  }
  return {};
}

async::awaitable<World::Turn> World::enter() {
  auto guard = co_await mutex_.lock();
  co_return Turn(*this, std::move(guard));
}

World::Domain* World::find(std::string_view name) {
  const auto found = domains_.find(name);
  return found == domains_.end() ? nullptr : &found->second;
}

// Waits between the changes without holding the world.
async::awaitable<void> World::play_script(World& world, std::string domain,
                                          std::chrono::milliseconds interval) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor);
  for (;;) {
    timer.expires_after(interval);
    auto [code] = co_await timer.async_wait(async::use_tuple);
    // A timer error, such as a cancelled wait, ends the script quietly.
    if (code) co_return;
    // The turn ends with this pass of the loop, so the next wait does not hold the mutex.
    auto turn = co_await world.enter();
    if (!turn.play_next(domain)) co_return;
  }
}

async::awaitable<void> World::play_later(World& world, std::string domain, protocol::Response next,
                                         std::chrono::milliseconds after, std::uint64_t changes) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor);
  timer.expires_after(after);
  auto [code] = co_await timer.async_wait(async::use_tuple);
  if (code) co_return;
  auto turn = co_await world.enter();
  const Domain* found = world.find(domain);
  // The count is compared with the one taken when the change was asked for: asked at 2, a change
  // in between makes it 3 and this one is dropped.
  if (found == nullptr || found->changes != changes) co_return;
  turn.change(domain, std::move(next));
}

const protocol::Response* World::Turn::state(std::string_view domain) const {
  const Domain* found = world_->find(domain);
  return found != nullptr && found->state ? &*found->state : nullptr;
}

void World::Turn::change(std::string_view domain, protocol::Response next) {
  Domain* found = world_->find(domain);
  if (found == nullptr) return;
  found->state = next;
  ++found->changes;
  // One pass both delivers the change and drops dead watches: a true result removes the entry.
  std::erase_if(found->watches, [&next](const std::weak_ptr<Pushes>& watch) {
    const auto pushes = watch.lock();
    if (!pushes) return true;
    // Each watch gets a copy of its own, since `next` is still needed for the others.
    protocol::Response copy = next;
    if (pushes->try_push(copy)) return false;
    pushes->close();  // too far behind: its connection ends
    return true;
  });
}

void World::close_watches() {
  for (auto& [name, domain] : domains_) {
    for (const std::weak_ptr<Pushes>& watch : domain.watches) {
      if (auto pushes = watch.lock()) pushes->close();
    }
  }
}

std::shared_ptr<Pushes> World::Turn::follow(std::string_view domain) {
  auto pushes = std::make_shared<Pushes>(PUSHES_BEHIND_LIMIT);
  Domain* found = world_->find(domain);
  // An unknown domain gives an open queue that no change will reach.
  if (found == nullptr) return pushes;
  found->watches.push_back(pushes);
  if (!found->script_started && !found->script.empty()) {
    // Set before the spawn and not cleared, so a later watch cannot start a second player.
    found->script_started = true;
    async::spawn(world_->executor_, play_script(*world_, std::string(domain), found->script_interval),
                 "demo script " + std::string(domain));
  }
  return pushes;
}

void World::Turn::change_later(std::string_view domain, protocol::Response next,
                               std::chrono::milliseconds after) {
  const Domain* found = world_->find(domain);
  if (found == nullptr) return;
  // The name is copied into a string because the coroutine outlives this call and its view.
  async::spawn(world_->executor_,
               play_later(*world_, std::string(domain), std::move(next), after, found->changes),
               "later change " + std::string(domain));
}

async::awaitable<void> World::act_later(World& world, std::chrono::milliseconds after,
                                        std::function<void(Turn&)> act) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor);
  timer.expires_after(after);
  auto [code] = co_await timer.async_wait(async::use_tuple);
  if (code) co_return;
  auto turn = co_await world.enter();
  act(turn);
}

std::chrono::milliseconds World::Turn::moment_second(std::string_view domain) const {
  const Domain* found = world_->find(domain);
  return found == nullptr ? std::chrono::milliseconds(1000) : found->moment_second;
}

void World::Turn::later(std::chrono::milliseconds after, std::function<void(Turn&)> act) {
  async::spawn(world_->executor_, act_later(*world_, after, std::move(act)), "later act");
}

async::awaitable<void> World::keep_stepping(World& world, std::string domain,
                                            std::chrono::milliseconds interval, Step step) {
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor);
  for (bool going = true; going;) {
    timer.expires_after(interval);
    auto [code] = co_await timer.async_wait(async::use_tuple);
    // The turn is taken even when the timer failed, because clearing `stepping` also needs the
    // mutex.
    auto turn = co_await world.enter();
    going = !code && step(turn);
    if (!going) {
      if (Domain* found = world.find(domain)) found->stepping = false;
    }
  }
}

void World::Turn::step_every(std::string_view domain, std::chrono::milliseconds interval, Step step) {
  Domain* found = world_->find(domain);
  if (found == nullptr || found->stepping) return;
  // Marked here, within the caller's turn, so a second call before the loop first runs is turned
  // away.
  found->stepping = true;
  async::spawn(world_->executor_, keep_stepping(*world_, std::string(domain), interval, step),
               "steps " + std::string(domain));
}

const protocol::Response* World::Turn::kept(std::string_view domain, std::string_view key) const {
  const Domain* found = world_->find(domain);
  if (found == nullptr) return nullptr;
  const auto value = found->kept.find(key);
  return value == found->kept.end() ? nullptr : &value->second;
}

void World::Turn::keep(std::string_view domain, std::string_view key, protocol::Response value) {
  Domain* found = world_->find(domain);
  if (found == nullptr) return;
  // A value already kept under the key is replaced.
  found->kept.insert_or_assign(std::string(key), std::move(value));
}

bool World::Turn::play_next(std::string_view domain) {
  Domain* found = world_->find(domain);
  if (found == nullptr || found->script.empty()) return false;
  // Taken off the script before change() runs, and the result tells whether more remain: with one
  // state left it is applied and the answer is false, so the player stops without another wait.
  protocol::Response next = std::move(found->script.front());
  found->script.pop_front();
  change(domain, std::move(next));
  return !found->script.empty();
}

}  // namespace orlume::stand_in
