/*
 * Maps a page of update entries and its cursor to and from JSON, each struct paired with a
 * describe overload that fixes the member names and the order they are written in.
 */
#pragma once
// A game's update history: one entry per released version that became current, newest first.

#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

struct Update {
  std::string id;
  // The daemon's code; any text is carried.
  std::string reason;
  // Carried as text and not checked as a time here; the tests read a bare "t".
  std::string activated_at;
  // Absent on reading leaves this empty, and empty is written as null, not left out.
  std::optional<std::string> title{};
  std::optional<std::string> markdown{};
};

constexpr auto describe(json::tag<Update>) {
  return json::record<Update>("Update", json::lenient, json::member("id", &Update::id),
                              json::member("reason", &Update::reason),
                              json::member("activatedAt", &Update::activated_at),
                              json::member("title", &Update::title, json::absent_as_null),
                              json::member("markdown", &Update::markdown, json::absent_as_null));
}

struct UpdateHistory {
  std::vector<Update> items;
  std::optional<std::string> next_cursor{};
};

constexpr auto describe(json::tag<UpdateHistory>) {
  return json::record<UpdateHistory>(
      "UpdateHistory", json::lenient, json::member("items", &UpdateHistory::items),
      json::member("nextCursor", &UpdateHistory::next_cursor, json::absent_as_null));
}

}  // namespace orlume::catalog
