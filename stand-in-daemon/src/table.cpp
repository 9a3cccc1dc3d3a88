/*
 * Gathers the domains' rows into one list, checks that list against the protocol's kinds and looks
 * rows up in it. The list is built once on first use and serves row_for, data_files and the check
 * alike. The reply helpers at the end run inside a handler's visit, which holds the world.
 */
#include "table.hpp"

#include <algorithm>

#include "domains/domains.hpp"
#include "orlume/protocol/limits.hpp"
#include "replies.hpp"

namespace orlume::stand_in {
namespace {

// The list does not change after it is built, so pointers into it stay valid while the program
// runs.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = all_rows();
  return rows;
}

bool not_served(std::string_view kind) {
  return std::ranges::find(NOT_SERVED, kind) != NOT_SERVED.end();
}

}  // namespace

std::vector<Row> all_rows() {
  std::vector<Row> rows;
  for (const auto rows_of : domains::ALL) {
    const std::span<const Row> domain = rows_of();
    rows.insert(rows.end(), domain.begin(), domain.end());
  }
  return rows;
}

std::optional<std::string> table_fault() {
  return table_fault(table());
}

// Returns the first fault found and looks no further, so several faults come to light one at a
// time.
std::optional<std::string> table_fault(std::span<const Row> rows) {
  for (const protocol::CommandKind& kind : protocol::COMMAND_KINDS) {
    const bool has_row = std::ranges::find(rows, kind.name, &Row::kind) != rows.end();
    if (!has_row && !not_served(kind.name))
      return std::string(kind.name) + " has no row and is not listed as not served";
    if (has_row && not_served(kind.name))
      return std::string(kind.name) + " is listed as not served but has a row";
  }
  for (std::string_view kind : NOT_SERVED) {
    if (std::ranges::find(protocol::COMMAND_KINDS, kind, &protocol::CommandKind::name) ==
        protocol::COMMAND_KINDS.end())
      return "no command kind is named " + std::string(kind) + ", which is listed as not served";
  }
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    if (std::ranges::find(protocol::COMMAND_KINDS, row->kind, &protocol::CommandKind::name) ==
        protocol::COMMAND_KINDS.end())
      return "no command kind is named " + std::string(row->kind);
    // Looks only at the rows before this one; with kinds a, b, a the third row finds the first.
    if (std::find_if(rows.begin(), row, [&row](const Row& earlier) { return earlier.kind == row->kind; }) !=
        row)
      return std::string(row->kind) + " has two rows";
    if (row->handle == nullptr) return std::string(row->kind) + " has no handler";
  }
  return std::nullopt;
}

const Row* row_for(std::string_view kind) {
  const auto& rows = table();
  const auto found = std::ranges::find(rows, kind, &Row::kind);
  return found == rows.end() ? nullptr : &*found;
}

std::vector<std::string_view> data_files() {
  std::vector<std::string_view> files;
  for (const Row& row : table()) {
    // Rows can share a file; the linear search keeps the order in which files are first seen.
    if (std::ranges::find(files, row.data_file) == files.end()) files.push_back(row.data_file);
  }
  return files;
}

// The visit's turn spans reading the state and opening the watch, so no change can fall between
// the two.
Reply follow_state(Visit& visit) {
  const protocol::Response* state = visit.state();
  if (state == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  return visit.follow(*state);
}

Reply answer(protocol::Response reply) {
  return {std::move(reply), nullptr};
}

Reply answer_state(Visit& visit) {
  const protocol::Response* state = visit.state();
  return answer(state != nullptr ? *state : rejected(protocol::Problem::invalid_request));
}

}  // namespace orlume::stand_in
