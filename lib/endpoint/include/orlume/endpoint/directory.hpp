#pragma once
// Where the per-user control directory lies. Nothing here touches the disk.

#include <filesystem>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::endpoint {

// The data name of the production deployment, which names the project folder.
inline constexpr std::string_view PRODUCTION_DATA_NAME = "Orlume";

// The control directory of the deployment whose data name is given: the per-user data folder
// ($XDG_DATA_HOME, else $HOME/.local/share), the data name with spaces made "-", then "desktop".
// Fails with Other "desktop application directory unavailable" when neither variable names a folder.
IoResult<std::filesystem::path> environment_directory(std::string_view data_name);

// The production control directory.
IoResult<std::filesystem::path> default_directory();

}  // namespace orlume::endpoint
