#pragma once
// The asset table generated from the front end's build output (target orlume_ui_assets).

#include "orlume/context/asset_table.hpp"

namespace orlume::context {

[[nodiscard]] AssetTable embedded_assets();

}  // namespace orlume::context
