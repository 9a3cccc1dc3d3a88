#pragma once
// The states the daemon serves on its watch connections, read from JSON files so the demo can
// change without a rebuild. Each file holds replies in their wire form, read by the protocol's own
// reader so they cannot drift from what the application accepts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::stand_in {

// One watch kind's states: the first is the answer to the watch, the rest are pushed one by one.
struct Feed {
  std::uint32_t push_interval_ms = 1000;
  std::vector<protocol::Response> states;
};

constexpr auto describe(json::tag<Feed>) {
  return json::record<Feed>("stand_in::Feed", json::strict,
                            json::member("push_interval_ms", &Feed::push_interval_ms),
                            json::member("states", &Feed::states));
}

struct DemoData {
  Feed account;
  Feed library;
  Feed social;
  Feed game_checkout;
};

// Reads account.json, library.json, social.json and game_checkout.json from the folder. A file
// that is missing or unreadable is an InvalidData error naming it.
IoResult<DemoData> load_demo_data(const std::filesystem::path& folder);

// The feed that answers a watch command, or nothing for every other kind.
const Feed* feed_for(const DemoData& data, const protocol::Command& command);

}  // namespace orlume::stand_in
