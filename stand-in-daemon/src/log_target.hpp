#pragma once

#include <string_view>

namespace orlume::stand_in {

// The target of the daemon's log events, written to its "helper" files.
inline constexpr std::string_view kLogTarget = "orlume_stand_in_daemon";

}  // namespace orlume::stand_in
