#pragma once
// The contexts every event carries unless it brings its own: the operating system and the device.

#include "orlume/crash/event.hpp"

namespace orlume::crash {

void add_default_contexts(Event& event);

}  // namespace orlume::crash
