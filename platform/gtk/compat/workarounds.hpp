#pragma once
// One function per workaround; see each file for the reason.

namespace orlume::platform::gtk::compat {

void disable_dmabuf_renderer_without_gpu();

}  // namespace orlume::platform::gtk::compat
