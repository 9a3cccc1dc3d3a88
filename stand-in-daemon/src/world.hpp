#pragma once
// The demo world: what the stand-in daemon knows and changes while the player acts. One domain per
// demo-data file, each holding its current state (the reply its watch answers first), seeded from
// the file's first state. The file's later states are changes played push_interval_ms apart once
// the domain's first watch opens. Every change is pushed on the domain's open watches.
//
// The world is reached only through a Turn, which holds the world's async mutex: requests, scripts
// and watches may run on any thread of the io_context.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "demo_data.hpp"
#include "orlume/core/async/bounded_queue.hpp"
#include "orlume/core/async/mutex.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/protocol/response.hpp"
#include "scenario.hpp"

namespace orlume::stand_in {

// Who the daemon says it is in `ready`.
struct Identity {
  pid_t pid = 0;
  std::string instance;
};

// The changes pushed on one open watch, in order. The world closes it when the watch has fallen
// this far behind, and forgets it once its connection has let go of it.
using Pushes = async::BoundedQueue<protocol::Response>;
inline constexpr std::size_t PUSHES_BEHIND_LIMIT = 64;

class World {
 public:
  class Turn;
  // One step of a domain that changes by itself over time (downloads progressing); false once
  // nothing moves any more.
  using Step = bool (*)(Turn& turn);

  World(async::asio::any_io_executor executor, Identity self, Scenario scenario = Scenario::Normal);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Seeds one domain per file name, read from `folder`; an empty name is the daemon's own domain,
  // which has no data and no state. Fails on the first file that cannot be read.
  IoResult<void> seed(const std::filesystem::path& folder, std::span<const std::string_view> data_files);

  // Waits for the world's mutex; the world is changed and read only while a Turn is held.
  async::awaitable<Turn> enter();

  // Ends every open watch's queue, so the connections waiting on them finish. Called once the
  // runtime has stopped: a watch left waiting would keep its connection alive past the daemon.
  void close_watches();

 private:
  struct Domain {
    std::optional<protocol::Response> state;
    std::deque<protocol::Response> script;  // changes still to play, in order
    std::chrono::milliseconds script_interval{0};
    std::chrono::milliseconds moment_second{1000};
    bool script_started = false;
    std::vector<std::weak_ptr<Pushes>> watches;
    std::uint64_t changes = 0;  // how many times the state has changed
    std::map<std::string, protocol::Response, std::less<>> kept;
    bool stepping = false;  // a step loop runs
  };

  Domain* find(std::string_view name);
  static async::awaitable<void> play_script(World& world, std::string domain,
                                            std::chrono::milliseconds interval);
  static async::awaitable<void> keep_stepping(World& world, std::string domain,
                                              std::chrono::milliseconds interval, Step step);
  static async::awaitable<void> play_later(World& world, std::string domain, protocol::Response next,
                                           std::chrono::milliseconds after, std::uint64_t changes);
  static async::awaitable<void> act_later(World& world, std::chrono::milliseconds after,
                                          std::function<void(Turn&)> act);

  async::asio::any_io_executor executor_;
  Identity self_;
  Scenario scenario_;
  // A model of the world, one of each type.
  struct Model {
    virtual ~Model() = default;
  };
  template <typename M>
  struct Held final : Model {
    template <typename Make>
    explicit Held(Make& make) : value(make()) {}
    M value;
  };

  async::AsyncMutex mutex_;
  std::map<std::string, Domain, std::less<>> domains_;
  std::map<std::type_index, std::unique_ptr<Model>> models_;
};

// Exclusive access to the world while it lives. Domains are named by their data files.
class World::Turn {
 public:
  Turn(World& world, async::AsyncMutex::Guard guard) : world_(&world), guard_(std::move(guard)) {}

  [[nodiscard]] const Identity& self() const { return world_->self_; }
  // The misbehaviour the daemon was asked to show, for the handlers that play one.
  [[nodiscard]] Scenario scenario() const { return world_->scenario_; }
  // The domain's current state, or nullptr for a domain without one (or not seeded).
  [[nodiscard]] const protocol::Response* state(std::string_view domain) const;
  // Replaces the domain's state and pushes it on the domain's open watches.
  void change(std::string_view domain, protocol::Response next);
  // A new watch of the domain: its later changes arrive in the returned queue. The first watch
  // starts the domain's script.
  std::shared_ptr<Pushes> follow(std::string_view domain);
  // Applies the domain's next scripted state; false once the script has ended.
  bool play_next(std::string_view domain);
  // Changes the domain's state `after` from now, unless it has changed in between (a sign-in that
  // completes a moment after it began, unless it was cancelled).
  void change_later(std::string_view domain, protocol::Response next, std::chrono::milliseconds after);
  // Runs `step` every `interval`, each in a turn of its own, until it answers false. A domain has one
  // loop at a time: asking again while one runs changes nothing.
  void step_every(std::string_view domain, std::chrono::milliseconds interval, Step step);
  // What the domain keeps beside its state, by key (for example each account's onboarding).
  [[nodiscard]] const protocol::Response* kept(std::string_view domain, std::string_view key) const;
  void keep(std::string_view domain, std::string_view key, protocol::Response value);
  // The world's one model of type M: what a domain keeps beside its states (the social world, the
  // catalogue's marks and comments, the library's downloads), made by `make` on first use and kept
  // until the world ends. Each is reached only through a turn, like the states.
  template <typename M, typename Make>
  M& model(Make make) {
    auto& held = world_->models_[std::type_index(typeid(M))];
    if (!held) held = std::make_unique<Held<M>>(make);
    return static_cast<Held<M>&>(*held).value;
  }
  template <typename M>
  M& model() {
    return model<M>([] { return M{}; });
  }
  // How long one second of the domain's scripted moments lasts.
  [[nodiscard]] std::chrono::milliseconds moment_second(std::string_view domain) const;
  // Runs `act` in a turn of its own `after` from now (a scripted player answering a moment later).
  void later(std::chrono::milliseconds after, std::function<void(Turn&)> act);

 private:
  World* world_;
  async::AsyncMutex::Guard guard_;
};

}  // namespace orlume::stand_in
