#pragma once
// A domain's demo data: replies in their wire form, read from a JSON file in the data folder by the
// protocol's own reader so they cannot drift from what the application accepts. The first state
// seeds the domain; the rest are changes played once its first watch opens.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::stand_in {

struct Feed {
  std::uint32_t push_interval_ms = 1000;
  // How long one second of the domain's scripted moments lasts (tests shorten it).
  std::uint32_t moment_second_ms = 1000;
  std::vector<protocol::Response> states;
};

constexpr auto describe(json::tag<Feed>) {
  return json::record<Feed>(
      "stand_in::Feed", json::strict, json::member("push_interval_ms", &Feed::push_interval_ms),
      json::member("moment_second_ms", &Feed::moment_second_ms, json::defaults_to(1000u)),
      json::member("states", &Feed::states));
}

// The file's feed. A file that is missing, unreadable or without states is an error naming it.
IoResult<Feed> load_feed(const std::filesystem::path& file);

}  // namespace orlume::stand_in
