#pragma once
// The one Neighbours object the application registers: each call goes to the subsystem that owns
// it, found in the managed state.

#include <memory>

#include "orlume/native/connection/neighbours.hpp"

namespace orlume::native {

[[nodiscard]] std::shared_ptr<Neighbours> make_neighbourhood();

}  // namespace orlume::native
