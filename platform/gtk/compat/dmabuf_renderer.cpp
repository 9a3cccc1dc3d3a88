// WebKitGTK 2.42+ draws through DMA-BUF buffers shared with the GPU process. On an X server
// without a render node (Xvfb, some virtual machines) the web view stays blank. Without
// /dev/dri/renderD* we fall back to the shared-memory renderer, unless the user chose already.
// Seen with 2.50.6 on Xvfb: with the DMA-BUF renderer the screenshot is a single flat colour.
// Remove when WebKitGTK falls back by itself on servers without a render node.

#include <glib.h>

#include "compat/workarounds.hpp"

namespace orlume::platform::gtk::compat {

void disable_dmabuf_renderer_without_gpu() {
  if (g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER") != nullptr) return;
  if (g_file_test("/dev/dri/renderD128", G_FILE_TEST_EXISTS)) return;
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

}  // namespace orlume::platform::gtk::compat
