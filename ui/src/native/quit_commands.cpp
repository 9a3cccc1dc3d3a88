/*
 * Raises the acknowledged quit generation to the current one; the compare-and-swap loop keeps it
 * from moving backwards.
 */
#include "orlume/native/quit_commands.hpp"

namespace orlume::native {

void desktop_quit_shown(Desktop& desktop) {
  const std::uint64_t generation = desktop.quit_generation.load();
  std::uint64_t acknowledged = desktop.quit_acknowledged.load();
  while (acknowledged < generation &&
         !desktop.quit_acknowledged.compare_exchange_weak(acknowledged, generation)) {
  }
}

}  // namespace orlume::native
