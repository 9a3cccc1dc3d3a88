/*
 * Fills a json::RecordTable with the protocol's records, entering the command and reply unions
 * both whole and kind by kind. register_records starts the work, add_kinds walks a union's
 * alternatives by index at compile time, and add_kind enters those that have a description. Reply
 * records carry the reply depth limit, while the command kinds get default parse options.
 */
#include "orlume/protocol/records.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "orlume/protocol/command.hpp"
#include "orlume/protocol/problem.hpp"
#include "orlume/protocol/read_response.hpp"
#include "orlume/protocol/request.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::protocol {
namespace {

constexpr json::ParseOptions REPLY_PARSING{.max_depth = MAX_RESPONSE_DEPTH};

// A described kind of a union on its own, named "<prefix><kind's record name>". Plain function
// templates rather than nested generic lambdas: clang 19 crashes on those (the fuzz build).
template <typename Kind>
void add_kind(json::RecordTable& table, const std::string& prefix, json::ParseOptions options) {
  // For an alternative without a description the branch is discarded at compile time, so its name
  // is never looked up.
  if constexpr (json::Described<Kind>)
    table.add<Kind>(prefix + std::string(json::description<Kind>.name), options);
}

template <typename Union, std::size_t... I>
void add_kinds(json::RecordTable& table, const std::string& prefix, json::ParseOptions options,
               std::index_sequence<I...>) {
  (add_kind<std::variant_alternative_t<I, typename Union::variant>>(table, prefix, options), ...);
}

template <typename Union>
void add_kinds(json::RecordTable& table, const std::string& prefix, json::ParseOptions options) {
  // The sequence 0 to N-1 unfolds into N add_kind calls, made in the order of the alternatives.
  add_kinds<Union>(table, prefix, options,
                   std::make_index_sequence<std::variant_size_v<typename Union::variant>>());
}

}  // namespace

void register_records(json::RecordTable& table) {
  table.add<Request>("protocol::Request");
  table.add<Command>("protocol::Command");
  add_kinds<Command>(table, "protocol::command::", {});
  table.add<Response>("protocol::Response", REPLY_PARSING);
  add_kinds<Response>(table, "protocol::response::", REPLY_PARSING);
  table.add<Problem>("protocol::Problem");
}

}  // namespace orlume::protocol
