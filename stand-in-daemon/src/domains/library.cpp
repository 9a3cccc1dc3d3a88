// The library: its watch, and library management. Checking for updates answers the library state;
// the other management actions are not served yet.

#include "../replies.hpp"
#include "account.hpp"
#include "action.hpp"
#include "domains.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::string_view DATA = "library.json";

protocol::Response install_rejected(std::string problem) {
  return protocol::response::InstallRejected{protocol::VERSION, json::Value::string(std::move(problem))};
}

Reply manage(const protocol::Command& command, Visit& visit) {
  const auto* manage = std::get_if<protocol::command::LibraryManage>(&command);
  if (manage == nullptr || action_kind(manage->action) != "check_updates")
    return answer(rejected(protocol::Problem::invalid_request));
  if (!signed_in_player(visit.world())) return answer(install_rejected("sign_in_required"));
  return answer_state(visit);
}

constexpr Row ROWS[] = {
    {.kind = "library_watch", .handle = &follow_state, .data_file = DATA},
    {.kind = "library_manage", .handle = &manage, .data_file = DATA},
};

}  // namespace

std::span<const Row> library() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
