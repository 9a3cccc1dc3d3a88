#pragma once
// The daemon's command table: one row per command kind it serves, keyed by the kind's wire name.
// Each domain lists its rows in its own file under domains/, registered in domains/domains.hpp.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"
#include "world.hpp"

namespace orlume::stand_in {

// A handler's answer: the reply, and for a watch the queue of the changes pushed after it.
struct Reply {
  protocol::Response first;
  std::shared_ptr<Pushes> pushes;
};

// The world as one handler sees it: entered, with the handler's own domain at hand.
class Visit {
 public:
  Visit(World::Turn& world, std::string_view domain) : world_(world), domain_(domain) {}

  // The domain's current state; nullptr for the daemon's own domain.
  [[nodiscard]] const protocol::Response* state() const { return world_.state(domain_); }
  // Replaces the domain's state and pushes it on its watches.
  void change(protocol::Response next) { world_.change(domain_, std::move(next)); }
  // Changes the state `after` from now unless it changes in between.
  void change_later(protocol::Response next, std::chrono::milliseconds after) {
    world_.change_later(domain_, std::move(next), after);
  }
  // Runs `step` every `interval` until it answers false (one loop per domain).
  void step_every(std::chrono::milliseconds interval, World::Step step) {
    world_.step_every(domain_, interval, step);
  }
  // What the domain keeps beside its state, by key.
  [[nodiscard]] const protocol::Response* kept(std::string_view key) const {
    return world_.kept(domain_, key);
  }
  void keep(std::string_view key, protocol::Response value) { world_.keep(domain_, key, std::move(value)); }
  // `seconds` of the domain's scripted moments, at the pace its demo data sets.
  [[nodiscard]] std::chrono::milliseconds moment(int seconds) const {
    return world_.moment_second(domain_) * seconds;
  }
  // Runs `act` on the domain `after` from now, in a turn of its own.
  void later(std::chrono::milliseconds after, std::function<void(Visit&)> act) {
    world_.later(after, [domain = domain_, act = std::move(act)](World::Turn& turn) {
      Visit visit(turn, domain);
      act(visit);
    });
  }
  // Answers `first` and keeps the connection open as a watch of the domain.
  [[nodiscard]] Reply follow(protocol::Response first) { return {std::move(first), world_.follow(domain_)}; }
  // Other domains, and who the daemon is.
  [[nodiscard]] World::Turn& world() { return world_; }

 private:
  World::Turn& world_;
  std::string_view domain_;
};

// Answers one request that the table routed to it. Only called for the signed-in player's requests.
using Handler = Reply (*)(const protocol::Command& command, Visit& visit);
// The domain's own rejection of a request naming a player who is not signed in.
using Refusal = protocol::Response (*)();

// What a domain writes: a handler of one kind, which it receives as that kind, or of a kind whose
// members it does not read (a watch, a sign-out), which receives the world alone.
template <typename Kind>
using KindHandler = Reply (*)(const Kind& command, Visit& visit);
using WorldHandler = Reply (*)(Visit& visit);

struct Row {
  std::string_view kind;  // the command's wire name
  Handler handle = nullptr;
  std::string_view data_file;       // the domain's demo data in data/; empty for the daemon's own kinds
  Refusal refuse_player = nullptr;  // for kinds carrying a player_id; the protocol's rejection otherwise
};

namespace detail {
// The table routes a request by its kind's wire name, so the command is always of the row's kind.
template <typename Kind, KindHandler<Kind> Handle>
Reply take_kind(const protocol::Command& command, Visit& visit) {
  return Handle(std::get<Kind>(command), visit);
}
template <WorldHandler Handle>
Reply take_world(const protocol::Command&, Visit& visit) {
  return Handle(visit);
}
}  // namespace detail

// A domain's row for `Kind`: the kind's wire name and a handler that takes that kind, chosen
// together when compiled, so no row can name one kind and hand its handler another.
template <typename Kind, KindHandler<Kind> Handle>
constexpr Row row(std::string_view data_file, Refusal refuse_player = nullptr) {
  return Row{Kind::wire.name, &detail::take_kind<Kind, Handle>, data_file, refuse_player};
}
template <typename Kind, WorldHandler Handle>
constexpr Row row(std::string_view data_file, Refusal refuse_player = nullptr) {
  return Row{Kind::wire.name, &detail::take_world<Handle>, data_file, refuse_player};
}

// The command kinds the demo does not serve: a request of one is answered `rejected`
// "invalid_request". Every other kind of the protocol has a row.
inline constexpr std::array<std::string_view, 2> NOT_SERVED = {"status", "shutdown"};

// What is wrong with the rows, checked at start: a kind that the protocol does not have, a kind
// with two rows, a row without a handler, a kind with no row that is not listed as not served, a
// listed kind that has a row. A domain left out of domains::ALL leaves its kinds without rows.
std::optional<std::string> table_fault(std::span<const Row> rows);
// The same for the daemon's own table.
std::optional<std::string> table_fault();
// Every domain's rows, in the order of domains::ALL.
std::vector<Row> all_rows();
// The row serving this kind, or nullptr.
const Row* row_for(std::string_view kind);
// Every row's data file, each once.
std::vector<std::string_view> data_files();

// The handler of every watch of a domain's state: the current state first, then each change.
Reply follow_state(Visit& visit);
// A one-shot answer.
Reply answer(protocol::Response reply);
// The domain's current state as a one-shot answer.
Reply answer_state(Visit& visit);

}  // namespace orlume::stand_in
