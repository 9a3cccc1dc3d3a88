#pragma once
// What the page asks of the assistant and what the daemon answers: the requests other than a turn
// (Action, answered by a Reply), one turn as the page sends it (TurnRequest with its TurnContext),
// and the closed set of problem codes of both assistant commands. The page's records are read
// strictly, the daemon's leniently.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/assistant/conversation.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::assistant {

enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_request,
  invalid_response,
  consent_required,
  age_restricted,
  social_restricted,
  not_found,
  rate_limited,
  assistant_unavailable,
  daily_cap,
  environment_budget,
};

constexpr auto describe(json::tag<Problem>) {
  using P = Problem;
  return json::enumeration<P>(
      "Problem", json::lenient, json::named(P::sign_in_required, "sign_in_required"),
      json::named(P::unavailable, "unavailable"), json::named(P::invalid_request, "invalid_request"),
      json::named(P::invalid_response, "invalid_response"),
      json::named(P::consent_required, "consent_required"), json::named(P::age_restricted, "age_restricted"),
      json::named(P::social_restricted, "social_restricted"), json::named(P::not_found, "not_found"),
      json::named(P::rate_limited, "rate_limited"),
      json::named(P::assistant_unavailable, "assistant_unavailable"), json::named(P::daily_cap, "daily_cap"),
      json::named(P::environment_budget, "environment_budget"));
}

namespace action {

// Members beside "kind" are dropped: the daemon receives {"kind":"status"}.
struct Status {};

struct Thread {
  std::string thread_id;
};

constexpr auto describe(json::tag<Thread>) {
  return json::record<Thread>("Thread", json::strict, json::member("threadId", &Thread::thread_id));
}

// "key" is the page's fresh request key for this clear.
struct ClearHistory {
  std::string key;
};

constexpr auto describe(json::tag<ClearHistory>) {
  return json::record<ClearHistory>("ClearHistory", json::strict, json::member("key", &ClearHistory::key));
}

}  // namespace action

struct Action : std::variant<action::Status, action::Thread, action::ClearHistory> {
  using variant::variant;
};

constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::strict, json::kind<action::Status>("status"),
                                         json::kind<action::Thread>("thread"),
                                         json::kind<action::ClearHistory>("clear_history"));
}

namespace reply {

struct Status {
  std::string player_id;
  bool available = false;
  std::optional<std::string> unavailable_reason{};
  std::string consent_version;
  bool consented = false;
};

constexpr auto describe(json::tag<Status>) {
  return json::record<Status>(
      "Status", json::lenient, json::member("playerId", &Status::player_id),
      json::member("available", &Status::available),
      json::member("unavailableReason", &Status::unavailable_reason, json::absent_as_null),
      json::member("consentVersion", &Status::consent_version),
      json::member("consented", &Status::consented));
}

struct Thread {
  std::string player_id;
  assistant::Thread thread;
};

constexpr auto describe(json::tag<Thread>) {
  return json::record<Thread>("Thread", json::lenient, json::member("playerId", &Thread::player_id),
                              json::member("thread", &Thread::thread));
}

struct Cleared {
  std::string player_id;
};

constexpr auto describe(json::tag<Cleared>) {
  return json::record<Cleared>("Cleared", json::lenient, json::member("playerId", &Cleared::player_id));
}

}  // namespace reply

struct Reply : std::variant<reply::Status, reply::Thread, reply::Cleared> {
  using variant::variant;
};

constexpr auto describe(json::tag<Reply>) {
  return json::internally_tagged<Reply>("Reply", "kind", json::lenient, json::kind<reply::Status>("status"),
                                        json::kind<reply::Thread>("thread"),
                                        json::kind<reply::Cleared>("cleared"));
}

// Where in the page a turn was asked from; only the members present are written, {} with none.
struct TurnContext {
  std::optional<std::string> path{};
  std::optional<std::string> game_id{};
  std::optional<std::string> idea_id{};
};

constexpr auto describe(json::tag<TurnContext>) {
  return json::record<TurnContext>("TurnContext", json::strict,
                                   json::member("path", &TurnContext::path, json::left_out_when_absent),
                                   json::member("gameId", &TurnContext::game_id, json::left_out_when_absent),
                                   json::member("ideaId", &TurnContext::idea_id, json::left_out_when_absent));
}

// One turn as the page sends it. "key" is the page's turn key, sent again when the player retries.
struct TurnRequest {
  std::string message;
  std::optional<std::string> thread_id{};
  std::string consent_version;
  TurnContext context{};
  std::string key;
};

constexpr auto describe(json::tag<TurnRequest>) {
  return json::record<TurnRequest>(
      "TurnRequest", json::strict, json::member("message", &TurnRequest::message),
      json::member("threadId", &TurnRequest::thread_id, json::left_out_when_absent),
      json::member("consentVersion", &TurnRequest::consent_version),
      json::member("context", &TurnRequest::context, json::defaulted),
      json::member("key", &TurnRequest::key));
}

}  // namespace orlume::auth::assistant
