#pragma once
// The Linux plugins of the GTK backend.

#include "impl.hpp"

namespace orlume::platform::gtk {

Services make_services(Backend::Impl& impl);

}  // namespace orlume::platform::gtk
