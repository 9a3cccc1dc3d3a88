// Social: its watch.

#include "domains.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr Row ROWS[] = {
    {.kind = "social_watch", .handle = &follow_state, .data_file = "social.json"},
};

}  // namespace

std::span<const Row> social() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
