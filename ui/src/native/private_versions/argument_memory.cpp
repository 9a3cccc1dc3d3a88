/*
 * Overwrites invitation tokens inside the process's own argument strings.
 */
#include "orlume/native/private_versions/argument_memory.hpp"

#include <cstring>
#include <string_view>

namespace orlume::native::private_versions {

// Call this after the links have been copied out of argv, because the token is lost; the text up
// to and including "#token=" stays.
void hide_invitation_tokens(int argc, char** argv) noexcept {
  constexpr std::string_view kMarker = "#token=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    const std::size_t at = argument.find(kMarker);
    if (at == std::string_view::npos) continue;
    char* token = argv[i] + at + kMarker.size();
    // explicit_bzero is never left out as a dead store.
    explicit_bzero(token, argument.size() - at - kMarker.size());
  }
}

}  // namespace orlume::native::private_versions
