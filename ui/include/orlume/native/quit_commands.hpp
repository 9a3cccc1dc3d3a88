#pragma once

#include "orlume/native/desktop.hpp"

namespace orlume::native {

// The page saw the quit request: acknowledges every quit generation raised so far. Never lowers
// the acknowledgement, so a request raised after the read still gets its native dialog.
void desktop_quit_shown(Desktop& desktop);

}  // namespace orlume::native
