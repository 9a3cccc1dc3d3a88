// The assistant, without a model: deterministic answers by keyword from the demo catalogue,
// streamed as a turn (start, a tool running, text pieces, the tool done, a games block, an action,
// done). A question that names nothing in the catalogue gets an offer to create the game; some
// questions are refused. A question about the player's account or Sparks checks the account and
// answers without picks. Each player has one thread, kept while the daemon runs.
//
// Questions beginning "scenario:" play the turn's failures for tests: "scenario:" followed by a
// problem code rejects the turn with it, "scenario:error" fails it mid-stream with an error event,
// "scenario:stall" stops after the first text piece and holds the connection, and
// "scenario:endless" streams text pieces until the application lets go.

#include <algorithm>
#include <cctype>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "account.hpp"
#include "catalog_listing.hpp"
#include "domains.hpp"
#include "orlume/assistant/protocol.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace records = orlume::auth::assistant;

constexpr std::string_view CONSENT_VERSION = "2026-01";
constexpr std::chrono::milliseconds PIECE_INTERVAL{60};
constexpr std::size_t MAX_PICKS = 3;
constexpr std::string_view STOP_WORDS[] = {
    "the", "and",  "for",  "with", "game", "games", "about", "want", "play", "like", "some",
    "any", "that", "this", "find", "show", "give",  "can",   "you",  "are",  "what", "something"};
constexpr std::string_view REFUSED_WORDS[] = {"cheat", "hack", "password", "exploit"};
constexpr std::string_view ACCOUNT_WORDS[] = {"accou", "balan", "spark"};
constexpr std::string_view SCENARIO = "scenario:";

struct PlayerThread {
  std::string thread_id;
  std::vector<records::Turn> turns;
};

// Kept by the world, reached through its turn.
struct Conversations {
  std::map<std::string, PlayerThread> threads;
  std::uint64_t ids = 0;
};

Conversations& conversations(World::Turn& world) {
  return world.model<Conversations>();
}

// "qth_"/"qat_" and 26 characters of Crockford's alphabet, the same on every run.
std::string next_id(World::Turn& world, std::string_view prefix) {
  constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  std::uint64_t n = ++conversations(world).ids;
  std::string id(26, '0');
  for (std::size_t i = id.size(); i-- > 0 && n != 0; n /= 32) id[i] = alphabet[n % 32];
  return std::string(prefix) + id;
}

protocol::Response assistant_rejected(records::Problem problem) {
  return assistant::response::AssistantRejected{protocol::VERSION, problem};
}
protocol::Response assistant_sign_in_required() {
  return assistant_rejected(records::Problem::sign_in_required);
}
protocol::Response event(records::TurnEvent happened) {
  return assistant::response::AssistantEvent{protocol::VERSION, std::move(happened)};
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    const bool stop = std::ranges::find(STOP_WORDS, word) != std::end(STOP_WORDS);
    if (word.size() >= 3 && !stop) words.push_back(word.substr(0, 5));
    word.clear();
  }
  return words;
}

// The games whose title, subtitle or tags hold the most of the question's words, best first.
std::vector<records::GamePick> picks_for(const Visit& visit, const std::vector<std::string>& words) {
  std::vector<std::pair<std::size_t, const catalog::Game*>> scored;
  for (const catalog::Game& game : catalogue(visit)) {
    std::string text = game.title + " " + game.subtitle;
    for (const auto& tag : game.tags) text += " " + tag;
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found =
        std::ranges::count_if(words, [&](const std::string& w) { return text.find(w) != std::string::npos; });
    if (found > 0) scored.emplace_back(static_cast<std::size_t>(found), &game);
  }
  std::ranges::stable_sort(scored, std::greater{}, &std::pair<std::size_t, const catalog::Game*>::first);
  std::vector<records::GamePick> picks;
  for (const auto& [score, game] : scored) {
    if (picks.size() == MAX_PICKS) break;
    const std::string tags = game->tags.empty() ? "" : " (" + game->tags.front() + ")";
    picks.push_back({*game, game->subtitle + tags});
  }
  return picks;
}

json::Value open_game_action(const catalog::Game& game) {
  json::Object action;
  action.push_back({"type", json::Value::string("open_game")});
  action.push_back({"label", json::Value::string("Open " + game.title)});
  action.push_back({"href", json::Value::string("/games/" + game.id)});
  action.push_back({"gameId", json::Value::string(game.id)});
  return json::Value::object(std::move(action));
}

// Pieces of a few words each, so the answer streams in.
std::vector<std::string> pieces_of(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    for (int spaces = 0; end < text.size() && spaces < 3; ++end) spaces += text[end] == ' ' ? 1 : 0;
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

bool holds_any(const std::vector<std::string>& words, std::span<const std::string_view> wanted) {
  return std::ranges::any_of(wanted, [&](std::string_view one) {
    return std::ranges::find(words, std::string(one).substr(0, 5)) != words.end();
  });
}

bool about_account(const std::string& message) {
  return holds_any(words_of(message), ACCOUNT_WORDS);
}

// The answer to a question, and its events after "start", in order.
records::TurnReply answer_to(const Visit& visit, const std::string& message) {
  const auto words = words_of(message);
  if (holds_any(words, REFUSED_WORDS))
    return {"I can't help with that, but I'm happy to find you a game.", records::Outcome::refused, {}, {}};
  if (about_account(message))
    return {"Here is your account at a glance.", records::Outcome::answered, {}, {}};
  auto picks = picks_for(visit, words);
  if (picks.empty()) {
    return {"Nothing on Orlume Games fits that yet. You could make it in Orlume Engine.",
            records::Outcome::answered,
            {records::block::Create{message}},
            {}};
  }
  std::vector<json::Value> actions{open_game_action(picks.front().game)};
  std::string text = "Here are some games that fit: ";
  for (std::size_t i = 0; i < picks.size(); ++i) text += (i == 0 ? "" : ", ") + picks[i].game.title;
  text += ".";
  return {text, records::Outcome::answered, {records::block::Games{std::move(picks)}}, std::move(actions)};
}

std::vector<protocol::Response> events_of(const records::Turn& turn) {
  namespace ev = records::event;
  const bool searched = turn.reply.outcome == records::Outcome::answered;
  const bool account = about_account(turn.message);
  const auto tool = [&](records::ToolStatus status) {
    return account ? event(ev::Tool{"tool-1", "get_my_account", status, "Checking your account"})
                   : event(ev::Tool{"tool-1", "search_games", status, "Searching games"});
  };
  std::vector<protocol::Response> events;
  if (searched) events.push_back(tool(records::ToolStatus::running));
  for (auto& piece : pieces_of(turn.reply.text)) events.push_back(event(ev::Text{std::move(piece)}));
  if (searched) events.push_back(tool(records::ToolStatus::done));
  if (!turn.reply.blocks.empty()) events.push_back(event(ev::Blocks{turn.reply.blocks}));
  for (std::size_t i = 0; i < turn.reply.actions.size(); ++i)
    events.push_back(event(ev::Action{static_cast<std::uint8_t>(i), turn.reply.actions[i]}));
  events.push_back(event(ev::Done{turn}));
  return events;
}

// How a stream goes on after its events: it ends, holds the connection silent, or never ends.
enum class Ending { close, hold, endless };

// Pushes `events` one interval apart, then ends the stream as `ending` says.
void stream(Visit& visit, std::weak_ptr<Pushes> pushes, std::vector<protocol::Response> events, Ending ending,
            std::size_t next = 0) {
  visit.later(PIECE_INTERVAL, [pushes, events = std::move(events), ending, next](Visit& later) mutable {
    const auto open = pushes.lock();
    if (!open) return;
    if (next < events.size()) {
      if (!open->try_push(events[next])) return open->close();
      return stream(later, pushes, std::move(events), ending, next + 1);
    }
    if (ending == Ending::close) return open->close();
    if (ending == Ending::hold) return;
    protocol::Response piece = event(records::event::Text{"and more "});
    if (open->try_push(piece)) stream(later, pushes, {}, ending);
  });
}

Reply turn(const assistant::command::AssistantTurn& asked, Visit& visit) {
  const records::TurnRequest& request = asked.turn;
  if (request.consent_version != CONSENT_VERSION)
    return answer(assistant_rejected(records::Problem::consent_required));
  std::string_view scenario;
  if (request.message.starts_with(SCENARIO))
    scenario = std::string_view(request.message).substr(SCENARIO.size());
  if (auto problem = json::read<records::Problem>(json::Value::string(std::string(scenario)));
      problem && !scenario.empty())
    return answer(assistant_rejected(*problem));
  PlayerThread& thread = conversations(visit.world()).threads[asked.player_id];
  if (request.thread_id && *request.thread_id != thread.thread_id)
    return answer(assistant_rejected(records::Problem::not_found));
  if (thread.thread_id.empty()) thread.thread_id = next_id(visit.world(), "qth_");
  records::Turn made{thread.thread_id, next_id(visit.world(), "qat_"), request.message,
                     "2026-12-16T12:00:00Z", answer_to(visit, request.message)};
  std::vector<protocol::Response> events = events_of(made);
  Ending ending = Ending::close;
  if (scenario == "error") {
    events.resize(2);
    events.push_back(event(records::event::Error{"assistant_unavailable", "provider"}));
  } else if (scenario == "stall" || scenario == "endless") {
    events.resize(2);
    ending = scenario == "stall" ? Ending::hold : Ending::endless;
  } else {
    thread.turns.push_back(made);
  }
  auto pushes = std::make_shared<Pushes>(PUSHES_BEHIND_LIMIT);
  stream(visit, pushes, std::move(events), ending);
  return Reply{event(records::event::Start{made.thread_id, made.turn_id, false}), std::move(pushes)};
}

records::Reply reply_to(World::Turn& world, const std::string& player, const records::Action& action) {
  auto& threads = conversations(world).threads;
  if (std::holds_alternative<records::action::ClearHistory>(action)) {
    threads.erase(player);
    return records::reply::Cleared{player};
  }
  if (const auto* wanted = std::get_if<records::action::Thread>(&action)) {
    const auto found = threads.find(player);
    if (found == threads.end() || found->second.thread_id != wanted->thread_id)
      return records::reply::Cleared{};
    return records::reply::Thread{player, {found->second.thread_id, found->second.turns}};
  }
  return records::reply::Status{player, true, std::nullopt, std::string(CONSENT_VERSION), true};
}

Reply act_on_assistant(const assistant::command::Assistant& asked, Visit& visit) {
  records::Reply reply = reply_to(visit.world(), asked.player_id, asked.action);
  if (const auto* none = std::get_if<records::reply::Cleared>(&reply); none && none->player_id.empty())
    return answer(assistant_rejected(records::Problem::not_found));
  return answer(assistant::response::Assistant{protocol::VERSION, std::move(reply)});
}

}  // namespace

std::span<const Row> assistant_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Assistant, &act_on_assistant>(CATALOG_DATA, &assistant_sign_in_required),
      row<protocol::Command::AssistantTurn, &turn>(CATALOG_DATA, &assistant_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
