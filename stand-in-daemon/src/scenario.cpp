/*
 * Maps the command line's scenario names to their values by a linear search with exact,
 * case-sensitive matching.
 */
#include "scenario.hpp"

#include <array>
#include <utility>

namespace orlume::stand_in {

std::optional<Scenario> scenario_named(std::string_view name) {
  // The size must equal the number of entries. Too small does not compile; too large leaves blank
  // entries that pair an empty name with the first scenario, so an empty name would be accepted.
  static constexpr std::array<std::pair<std::string_view, Scenario>, 19> NAMES{{
      {"normal", Scenario::Normal},
      {"never-bind", Scenario::NeverBind},
      {"never-answer", Scenario::NeverAnswer},
      {"wrong-pid", Scenario::WrongPid},
      {"slow-first-reply", Scenario::SlowFirstReply},
      {"ignore-eof", Scenario::IgnoreEof},
      {"bad-frame-zero", Scenario::BadFrameZero},
      {"bad-frame-huge", Scenario::BadFrameHuge},
      {"trailing-garbage", Scenario::TrailingGarbage},
      {"version-15", Scenario::Version15},
      {"push-on-watch", Scenario::PushOnWatch},
      {"hold-replies", Scenario::HoldReplies},
      {"auth-url-fragment", Scenario::AuthUrlFragment},
      {"social-done", Scenario::SocialDone},
      {"idea-problems", Scenario::IdeaProblems},
      {"mod-rejected", Scenario::ModRejected},
      {"mod-wrong-kind", Scenario::ModWrongKind},
      {"mod-malformed", Scenario::ModMalformed},
      {"mod-late", Scenario::ModLate},
  }};
  for (const auto& [text, scenario] : NAMES) {
    if (text == name) return scenario;
  }
  // The option parser turns this into its "unknown scenario" usage error.
  return std::nullopt;
}

}  // namespace orlume::stand_in
