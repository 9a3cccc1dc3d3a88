#include "action.hpp"

#include "orlume/core/json/record.hpp"

namespace orlume::stand_in::domains {
namespace {

struct ActionKind {
  std::string kind;
};

constexpr auto describe(json::tag<ActionKind>) {
  return json::record<ActionKind>("stand_in::ActionKind", json::lenient,
                                  json::member("kind", &ActionKind::kind));
}

}  // namespace

std::optional<std::string> action_kind(const json::Value& action) {
  auto read = json::read<ActionKind>(action);
  if (!read) return std::nullopt;
  return std::move(read->kind);
}

}  // namespace orlume::stand_in::domains
