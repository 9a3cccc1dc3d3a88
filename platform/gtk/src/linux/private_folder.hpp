#pragma once
// A folder only this user may enter: made 0700 when missing, and an existing one checked to be a
// real folder of ours.

#include <filesystem>

#include "orlume/core/io_error.hpp"

namespace orlume::platform::gtk {

// What to do with an existing folder that other users may enter.
enum class OpenToOthers { refuse, narrow };

[[nodiscard]] IoResult<void> private_folder(const std::filesystem::path& folder, OpenToOthers open);

}  // namespace orlume::platform::gtk
