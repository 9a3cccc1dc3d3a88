/*
 * Turns invitation text into an Invitation and checks redeemed versions against fixed rules. A
 * link loses its prefix in from_link and goes on to from_token, which lets is_token decide before
 * a Secret is made. Version::validate combines the small text and target checks and reports any
 * failure as the same problem. The functions share only constants, and the time comes in as an
 * argument or through a clock.
 */
#include "orlume/library/private_versions.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>

#include "orlume/core/json/record.hpp"

namespace orlume::auth::private_versions {

namespace {

constexpr int kUrlSafe = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kTokenBytes = 32;

// Accepts a single spelling for each 32-byte value. 43 characters carry 258 bits and 32 bytes need
// 256, so the last character has two spare bits and four spellings could decode alike; only the
// one with zero spare bits passes.
bool is_token(std::string_view text) {
  if (text.size() != kTokenLength) return false;
  std::array<unsigned char, kTokenBytes + 1> bytes{};
  std::size_t length = 0;
  // Once libsodium is given an end pointer, it can succeed after reading only part of the text.
  // Hence the comparison with the end of the text below.
  const char* end = nullptr;
  // libsodium refuses padding, foreign characters and non-zero spare bits.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        kUrlSafe) != 0 ||
      end != text.data() + text.size() || length != kTokenBytes)
    return false;
  // One more than the token length, because sodium_bin2base64 also writes a terminating null.
  std::array<char, kTokenLength + 1> again{};
  sodium_bin2base64(again.data(), again.size(), bytes.data(), kTokenBytes, kUrlSafe);
  sodium_memzero(bytes.data(), bytes.size());
  // Compared before the buffer is wiped, with the result kept in a local. sodium_memzero is used
  // because a compiler may drop a plain memset on memory that is not read again.
  const bool same = std::string_view(again.data(), kTokenLength) == text;
  sodium_memzero(again.data(), again.size());
  return same;
}

// From 1 to 128 ASCII characters. The ranges are spelled out because std::isalnum depends on the
// locale.
bool is_identifier(std::string_view text) {
  return !text.empty() && text.size() <= 128 && std::ranges::all_of(text, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// U+0000 to U+001F, U+007F, and U+0080 to U+009F (encoded C2 80 to C2 9F).
bool has_control(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // C2 leads U+0080 to U+00BF, so the next byte decides: C2 85 is a control character, while C2
    // A0, the no-break space, passes. The length test keeps a final C2 from reading past the end.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// The limit counts bytes, not characters, so a two-byte letter uses two of them.
bool is_text(std::string_view text, std::size_t most) {
  return !text.empty() && text.size() <= most && !has_control(text);
}

constexpr std::string_view kPlatforms[] = {"android", "ios", "linux", "macos", "web", "windows"};
constexpr std::uint8_t kAges[] = {3, 7, 12, 16, 18};

// An empty list passes. Each platform must be known and may appear once, so six is also the most
// that could pass, and checking the size first keeps the pairwise search to 15 comparisons.
bool targets_pass(const std::vector<Target>& targets) {
  if (targets.size() > 6) return false;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target& target = targets[i];
    if (std::ranges::find(kPlatforms, target.platform) == std::end(kPlatforms)) return false;
    if (!is_text(target.version, 256)) return false;
    for (std::size_t earlier = 0; earlier < i; ++earlier)
      if (targets[earlier].platform == target.platform) return false;
  }
  return true;
}

}  // namespace

std::optional<Invitation> Invitation::from_token(std::string_view text) {
  if (!is_token(text)) return std::nullopt;
  return Invitation(Secret(text));
}

std::optional<Invitation> Invitation::from_link(const environment::Environment& environment,
                                                std::string_view link) {
  const std::string scheme_form = std::string(environment.deep_link_scheme()) + "://test#token=";
  const std::string website_form = std::string(environment.website_origin()) + "/test#token=";
  // Matching is exact, including case. Whatever follows the prefix must be the token alone: an
  // added "&a=b" makes it longer than 43 characters, and from_token refuses it.
  for (const std::string& prefix : {scheme_form, website_form}) {
    if (link.starts_with(prefix)) return from_token(link.substr(prefix.size()));
  }
  return std::nullopt;
}

Result<void, Problem> Version::validate(const environment::Environment& environment, UtcTime now) const {
  // Expiry is strict, so a version that expires exactly at now fails. A missing minimum age
  // passes, but one that is given must be in kAges: 16 passes and 13 does not.
  const bool passes = environment_id == environment.private_test_environment_id() && expires_at > now &&
                      is_identifier(game_id) && is_identifier(release_id) && is_identifier(creator_id) &&
                      is_text(game_name, 480) &&
                      (!minimum_age || std::ranges::find(kAges, *minimum_age) != std::end(kAges)) &&
                      targets_pass(targets);
  if (!passes) return fail(Problem::invalid_response);
  return {};
}

Result<void, Problem> Version::validate_current(UtcClock clock) const {
  // The clock is read once per call, so a version that passed earlier can fail later.
  return validate(environment::Environment(environment::Environment::Production), clock());
}

// The names repeat those in the describe functions, so change both together. Invitation is not
// registered, which keeps its token out of the table.
void register_records(json::RecordTable& table) {
  table.add<Target>("auth::private_versions::Target")
      .add<Version>("auth::private_versions::Version")
      .add<Snapshot>("auth::private_versions::Snapshot")
      .add<Problem>("auth::private_versions::Problem");
}

}  // namespace orlume::auth::private_versions
