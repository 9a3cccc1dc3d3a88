// Private test versions: redeeming an invitation for the demo's private versions. Two demo tokens
// are known: one redeems a version of Copper Harbor with builds for Windows and macOS that expires in a
// week, the other one that has already expired (the application refuses it). Any other token is not
// an invitation. Installing and downloading go through the library (library.cpp).

#include <chrono>
#include <string>

#include "domains.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace versions = orlume::auth::private_versions;

constexpr std::string_view BETA_TOKEN = "T3JsdW1lIGRlbW86IENvcHBlciBIYXJib3IgYmV0YSE";
constexpr std::string_view EXPIRED_TOKEN = "T3JsdW1lIGRlbW86IGFuIGV4cGlyZWQgdmVyc2lvbiE";

protocol::Response redeem_rejected(versions::Problem problem) {
  return library::response::PrivateVersionRejected{protocol::VERSION, problem};
}
protocol::Response redeem_sign_in_required() {
  return redeem_rejected(versions::Problem::sign_in_required);
}

versions::Version demo_version(std::chrono::hours from_now) {
  return versions::Version{
      .environment_id = "env_production",
      .game_id = "game_003beta",
      .release_id = "release-beta-7",
      .game_name = "Copper Harbor (private test)",
      .creator_id = "creator-harbor",
      .minimum_age = 12,
      .targets = {{.platform = "windows", .version = "0.9.7-beta"},
                  {.platform = "macos", .version = "0.9.7-beta"}},
      .expires_at = std::chrono::floor<std::chrono::seconds>(system_utc_now()) + from_now};
}

Reply redeem(const library::command::PrivateVersionRedeem& asked, Visit&) {
  const std::string_view token = asked.invitation.view();
  if (token != BETA_TOKEN && token != EXPIRED_TOKEN)
    return answer(redeem_rejected(versions::Problem::invalid_request));
  const auto lifetime = token == BETA_TOKEN ? std::chrono::hours{24 * 7} : std::chrono::hours{-1};
  return answer(library::response::PrivateVersion{
      protocol::VERSION,
      versions::Snapshot{.player_id = asked.player_id, .version = demo_version(lifetime)}});
}

}  // namespace

std::span<const Row> private_versions_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::PrivateVersionRedeem, &redeem>(LIBRARY_DATA, &redeem_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
