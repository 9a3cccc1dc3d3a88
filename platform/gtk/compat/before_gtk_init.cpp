#include "compat/compat.hpp"
#include "compat/workarounds.hpp"

namespace orlume::platform::gtk::compat {

void before_gtk_init() {
  disable_dmabuf_renderer_without_gpu();
}

}  // namespace orlume::platform::gtk::compat
