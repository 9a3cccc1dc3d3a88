#include "table.hpp"

#include <algorithm>

#include "domains/domains.hpp"
#include "replies.hpp"

namespace orlume::stand_in {
namespace {

std::vector<Row> gather() {
  std::vector<Row> rows;
  for (const std::span<const Row> domain :
       {domains::daemon(), domains::account(), domains::library(), domains::social(), domains::game_checkout()}) {
    rows.insert(rows.end(), domain.begin(), domain.end());
  }
  return rows;
}

const std::vector<Row>& table() {
  static const std::vector<Row> rows = gather();
  return rows;
}

}  // namespace

const Row* row_for(std::string_view kind) {
  const auto& rows = table();
  const auto found = std::ranges::find(rows, kind, &Row::kind);
  return found == rows.end() ? nullptr : &*found;
}

std::vector<std::string_view> data_files() {
  std::vector<std::string_view> files;
  for (const Row& row : table()) {
    if (std::ranges::find(files, row.data_file) == files.end()) files.push_back(row.data_file);
  }
  return files;
}

Reply follow_state(const protocol::Command&, Visit& visit) {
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
