#pragma once
// Private test versions: the invitation token a creator's link carries, the version the daemon
// redeems it for, and the checks a redeemed version passes before the application shows it. Plain
// values and pure functions; the pending invitation lives in the application.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/registry.hpp"
#include "orlume/core/json_rfc3339.hpp"
#include "orlume/core/result.hpp"
#include "orlume/core/rfc3339.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/environment/environment.hpp"

namespace orlume::auth::private_versions {

// 43 characters of unpadded URL-safe base64 that encode exactly 32 bytes. Only the two makers below
// build one; its text is wiped with every copy.
class Invitation {
 public:
  [[nodiscard]] static std::optional<Invitation> from_token(std::string_view text);
  // "<scheme>://test#token=<token>" or "<website origin>/test#token=<token>", exactly.
  [[nodiscard]] static std::optional<Invitation> from_link(const environment::Environment& environment,
                                                           std::string_view link);

  [[nodiscard]] Invitation clone() const { return Invitation(token_.clone()); }
  [[nodiscard]] const Secret& token() const noexcept { return token_; }

 private:
  explicit Invitation(Secret token) : token_(std::move(token)) {}
  Secret token_;
};

inline constexpr std::size_t kTokenLength = 43;

// Why a redeem failed. The order is the reader's order: never reorder.
enum class Problem : std::uint8_t {
  sign_in_required,
  restricted,
  unavailable,
  invalid_request,
  invalid_response,
  rate_limited
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "auth::private_versions::Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(restricted, "restricted"), json::named(unavailable, "unavailable"),
      json::named(invalid_request, "invalid_request"), json::named(invalid_response, "invalid_response"),
      json::named(rate_limited, "rate_limited"));
}

// One platform build of the version.
struct Target {
  std::string platform;
  std::string version;
};

constexpr auto describe(json::tag<Target>) {
  return json::record<Target>("auth::private_versions::Target", json::lenient,
                              json::member("platform", &Target::platform),
                              json::member("version", &Target::version));
}

struct Version {
  std::string environment_id;
  std::string game_id;
  std::string release_id;
  std::string game_name;
  std::string creator_id;
  std::optional<std::uint8_t> minimum_age{};
  std::vector<Target> targets;
  UtcTime expires_at{};

  // Success, or "invalid_response" at the first rule the version breaks.
  [[nodiscard]] Result<void, Problem> validate(const environment::Environment& environment,
                                               UtcTime now) const;
  // Against production at the clock's time.
  [[nodiscard]] Result<void, Problem> validate_current(UtcClock clock = &system_utc_now) const;
};

constexpr auto describe(json::tag<Version>) {
  return json::record<Version>(
      "auth::private_versions::Version", json::lenient,
      json::member("environmentId", &Version::environment_id), json::member("gameId", &Version::game_id),
      json::member("releaseId", &Version::release_id), json::member("gameName", &Version::game_name),
      json::member("creatorId", &Version::creator_id),
      json::member("minimumAge", &Version::minimum_age, json::absent_as_null),
      json::member("targets", &Version::targets), json::member("expiresAt", &Version::expires_at));
}

// A version redeemed for one player.
struct Snapshot {
  std::string player_id;
  Version version;
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("auth::private_versions::Snapshot", json::lenient,
                                json::member("playerId", &Snapshot::player_id),
                                json::member("version", &Snapshot::version));
}

void register_records(json::RecordTable& table);

}  // namespace orlume::auth::private_versions
