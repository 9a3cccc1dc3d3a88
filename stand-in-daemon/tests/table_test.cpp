#include "../src/table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../src/domains/domains.hpp"

namespace {

using orlume::stand_in::Row;
using orlume::stand_in::table_fault;

orlume::stand_in::Reply unused(const orlume::protocol::Command&, orlume::stand_in::Visit&) {
  return {};
}

std::vector<Row> without(std::vector<Row> rows, std::string_view kind) {
  std::erase_if(rows, [&](const Row& row) { return row.kind == kind; });
  return rows;
}

// The rows and one more for `kind`, served by a handler no request reaches.
std::vector<Row> with(std::vector<Row> rows, std::string_view kind) {
  rows.push_back({.kind = kind, .handle = &unused, .data_file = "", .refuse_player = nullptr});
  return rows;
}

TEST(StandInTable, EveryKindIsServedOrListedAsNotServed) {
  const std::vector<Row> rows = orlume::stand_in::all_rows();
  struct Case {
    std::string_view why;
    std::vector<Row> rows;
    std::optional<std::string> fault;
  };
  const std::vector<Case> cases{
      {"the daemon's own table", rows, std::nullopt},
      {"a served kind without its row", without(rows, "catalog"),
       "catalog has no row and is not listed as not served"},
      {"a not-served kind given a row", with(rows, "status"), "status is listed as not served but has a row"},
      {"a row for a kind the protocol lacks", with(rows, "teleport"), "no command kind is named teleport"},
      {"a kind with two rows", with(rows, "catalog"), "catalog has two rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(table_fault(c.rows), c.fault);
  }
}

// Each entry of domains::ALL serves a kind no other domain serves, so a domain dropped from the list
// (or one never added to it) is refused at start.
TEST(StandInTable, EveryDomainInTheListIsNeededAtStart) {
  for (std::size_t left_out = 0; left_out < orlume::stand_in::domains::ALL.size(); ++left_out) {
    std::vector<Row> rows;
    for (std::size_t at = 0; at < orlume::stand_in::domains::ALL.size(); ++at) {
      if (at == left_out) continue;
      const auto domain = orlume::stand_in::domains::ALL[at]();
      rows.insert(rows.end(), domain.begin(), domain.end());
    }
    EXPECT_NE(table_fault(rows), std::nullopt) << "domain " << left_out << " of ALL";
  }
}

}  // namespace
