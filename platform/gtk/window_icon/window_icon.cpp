#include "window_icon/window_icon.hpp"

#include <gtk/gtk.h>

#include <array>

namespace orlume::platform::gtk::window_icon {

namespace {

// What task bars, switchers and frames ask for; the largest is also what scales best.
constexpr std::array<int, 6> kSizes = {16, 24, 32, 48, 64, 128};

// The image read at its own size, or none with why not.
GdkPixbuf* decode(std::string_view image, std::string& why) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  bool read =
      gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(image.data()), image.size(), &error);
  // A loader is closed either way; the first failure is the one kept.
  read = gdk_pixbuf_loader_close(loader, read ? &error : nullptr) && read;
  GdkPixbuf* pixbuf = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  if (pixbuf == nullptr) why = error != nullptr ? error->message : "the image has no picture";
  g_clear_error(&error);
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

std::optional<std::string> set_default(std::string_view image) {
  if (image.empty()) return "no image";
  std::string why;
  GdkPixbuf* source = decode(image, why);
  if (source == nullptr) return why;
  GList* icons = nullptr;
  for (const int size : kSizes) {
    icons = g_list_append(icons, gdk_pixbuf_scale_simple(source, size, size, GDK_INTERP_HYPER));
  }
  gtk_window_set_default_icon_list(icons);  // takes its own references
  g_list_free_full(icons, g_object_unref);
  g_object_unref(source);
  return std::nullopt;
}

}  // namespace orlume::platform::gtk::window_icon
