#pragma once
// What the page learns about an update offer: the announcement record of the event
// "desktop-update" and of the update command, and the details the application keeps with an offer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/record.hpp"
#include "orlume/native/kit/push.hpp"

namespace orlume::native::update {

enum class Phase { downloading, ready, failed };

struct Available {
  std::string version;
  std::vector<std::string> highlights;
  bool required = false;
  Phase phase = Phase::downloading;
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;

  bool operator==(const Available&) const = default;
};

struct Details {
  std::string version;
  std::vector<std::string> highlights;
  bool required = false;
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;

  [[nodiscard]] Available available(Phase phase) const {
    return Available{version, highlights, required, phase, received, total};
  }
  bool operator==(const Details&) const = default;
};

constexpr auto describe(json::tag<Phase>) {
  return json::enumeration<Phase>("native::update::Phase", json::lenient,
                                  json::named(Phase::downloading, "downloading"),
                                  json::named(Phase::ready, "ready"), json::named(Phase::failed, "failed"));
}

constexpr auto describe(json::tag<Available>) {
  return json::record<Available>(
      "native::update::Available", json::strict, json::member("version", &Available::version),
      json::member("highlights", &Available::highlights), json::member("required", &Available::required),
      json::member("phase", &Available::phase), json::member("received", &Available::received),
      json::member("total", &Available::total, json::absent_as_null));
}

// The current offer with its package's phase on every change, or null once there is none.
inline constexpr Event<std::optional<Available>> kEvent{"desktop-update"};

}  // namespace orlume::native::update
