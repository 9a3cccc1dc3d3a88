// The daemon's own kinds: the main watch answers `ready` and stays silent.

#include "domains.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::uint32_t HOST_INTERFACE_VERSION = 1;

Reply ready(Visit& visit) {
  const Identity& self = visit.world().self();
  return visit.follow(protocol::response::Ready{
      protocol::VERSION, self.instance, static_cast<std::uint32_t>(self.pid), HOST_INTERFACE_VERSION});
}

}  // namespace

std::span<const Row> daemon_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Watch, &ready>(""),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
