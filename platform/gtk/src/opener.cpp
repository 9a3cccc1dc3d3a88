// Hands an address to the system's handler through GIO; no shell is involved.

#include <gio/gio.h>

#include "plugins.hpp"

namespace orlume::platform::gtk {

namespace {

class GioOpener final : public Opener {
 public:
  PlatformResult<void> open_url(const std::string& url) override {
    GErrorPtr invalid;
    GError* raw = nullptr;
    if (!g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, &raw)) {
      invalid.reset(raw);
      return fail(Error{"not an address: " + error_text(invalid.get(), url.c_str())});
    }
    raw = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw)) {
      GErrorPtr error(raw);
      return fail(Error{"cannot open " + url + ": " + error_text(error.get(), "no handler")});
    }
    return {};
  }
};

}  // namespace

std::shared_ptr<Opener> make_opener() {
  return std::make_shared<GioOpener>();
}

}  // namespace orlume::platform::gtk
