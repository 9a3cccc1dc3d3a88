// Onboarding, per account: the birthday that gives the age band, and the public profile. The demo
// data holds the demo player's state, already onboarded; any other player starts with neither.

#include <chrono>
#include <string>

#include "../replies.hpp"
#include "account.hpp"
#include "domains.hpp"
#include "orlume/auth/onboarding.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace onboarding = auth::onboarding;

// Handles that belong to someone else in the demo world.
constexpr std::string_view TAKEN_HANDLES[] = {"demo", "orlume", "admin"};

protocol::Response onboarding_rejected(onboarding::Problem problem) {
  return protocol::response::OnboardingRejected{protocol::VERSION, problem};
}

protocol::Response onboarding_sign_in_required() {
  return onboarding_rejected(onboarding::Problem::sign_in_required);
}

// The player's state: kept once changed, else the demo data's when it is theirs, else a new one.
onboarding::Snapshot snapshot_of(Visit& visit, const auth::Player& player) {
  const protocol::Response* kept = visit.kept(player.user_id);
  const protocol::Response* seed = visit.state();
  // The order matters: a kept change must win over the demo data, or the player's edits would seem
  // lost. Both are checked for the user id, as the demo data belongs to one player only.
  for (const protocol::Response* state : {kept, seed}) {
    const auto* reply = state != nullptr ? std::get_if<protocol::response::Onboarding>(state) : nullptr;
    if (reply != nullptr && reply->onboarding.user_id == player.user_id) return reply->onboarding;
  }
  // Nothing is kept for a new player until an action succeeds. Version 1 is what their first
  // profile action has to expect.
  return onboarding::Snapshot{
      .user_id = player.user_id,
      .profile = {.display_name = player.name, .version = 1, .needs_profile_setup = true}};
}

// Years completed by today, from "YYYY-MM-DD"; none for any other text.
std::optional<int> age_of(std::string_view birthday) {
  // The length is tested first, which keeps the two index reads in range. "2010-5-1" has 8
  // characters and gives none.
  if (birthday.size() != 10 || birthday[4] != '-' || birthday[7] != '-') return std::nullopt;
  int year = 0;
  for (const char c : birthday.substr(0, 4)) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return static_cast<int>(today.year()) - year;
}

// The lower bound belongs to the older band: 12 is child, 13 and 17 are teen, 18 is adult. A
// negative age, from a year still to come, has no band.
std::optional<onboarding::AgeBand> band_of(int age) {
  if (age < 0) return std::nullopt;
  if (age < 13) return onboarding::AgeBand::child;
  if (age < 18) return onboarding::AgeBand::teen;
  return onboarding::AgeBand::adult;
}

bool is_taken(std::string_view handle) {
  for (const std::string_view taken : TAKEN_HANDLES)
    if (taken == handle) return true;
  return false;
}

// The changed snapshot, or the problem that refuses the action.
Result<onboarding::Snapshot, onboarding::Problem> apply(onboarding::Snapshot state,
                                                        const onboarding::Action& action) {
  using P = onboarding::Problem;
  // Works on its own copy of the state, so a refusal halfway leaves the stored snapshot as it was.
  // Each branch makes all its checks before its first change.
  if (const auto* save = std::get_if<onboarding::SaveBirthday>(&action)) {
    // The age band can be declared once; no action here clears or replaces it.
    if (state.age_band) return fail(P::age_declaration_locked);
    const auto age = age_of(save->birthday);
    const auto band = age ? band_of(*age) : std::nullopt;
    // Covers both an unreadable birthday and an age without a band.
    if (!band) return fail(P::invalid_request);
    state.age_band = band;
  } else if (const auto* setup = std::get_if<onboarding::SetupProfile>(&action)) {
    // A handle is final once set, and UpdateProfile changes the display name alone.
    if (state.profile.handle) return fail(P::handle_locked);
    // The caller must name the version it last saw. Setup at version 1 leaves version 2, so an
    // update that still expects 1 is refused instead of overwriting the newer profile, and one
    // that expects 2 leaves 3.
    if (setup->expected_version != state.profile.version) return fail(P::version_conflict);
    if (is_taken(setup->handle)) return fail(P::handle_taken);
    state.profile.handle = setup->handle;
    state.profile.display_name = setup->display_name;
    state.profile.needs_profile_setup = false;
    ++state.profile.version;
  } else if (const auto* update = std::get_if<onboarding::UpdateProfile>(&action)) {
    if (update->expected_version != state.profile.version) return fail(P::version_conflict);
    state.profile.display_name = update->display_name;
    ++state.profile.version;
  }
  return state;
}

Reply act_on_onboarding(const protocol::command::Onboarding& asked, Visit& visit) {
  const std::optional<auth::Player> player = signed_in_account_player(visit.world());
  if (!player) return answer(onboarding_sign_in_required());
  auto changed = apply(snapshot_of(visit, *player), asked.action);
  // Leaves before anything is kept, so a refused action has no effect on later reads.
  if (!changed) return answer(onboarding_rejected(changed.error()));
  const protocol::Response reply = protocol::response::Onboarding{protocol::VERSION, std::move(*changed)};
  // Keeps the very reply that is sent, under the user id that snapshot_of looks up, so the next
  // action starts from what the player was told.
  visit.keep(player->user_id, reply);
  return answer(reply);
}

}  // namespace

std::span<const Row> onboarding_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Onboarding, &act_on_onboarding>(ONBOARDING_DATA, &onboarding_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
