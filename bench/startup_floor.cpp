// The floor for start-up on this platform: the least a WebKitGTK program does to show the main
// page (one window, one web view, the built page's files read from disk). scripts/bench compares
// Orlume with it.
//
//   orlume-startup-floor /path/to/frontend-dist
//
// The page is served on a URI scheme of the program's own, as Orlume serves it: the page's module
// scripts carry the crossorigin attribute, which a file:// page refuses to load, so a file:// floor
// would show an empty page and measure nothing comparable.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* kScheme = "floor";

const char* content_type(std::string_view path) {
  struct Type {
    std::string_view extension;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".js", "text/javascript"}, {".css", "text/css"},     {".html", "text/html"},
      {".svg", "image/svg+xml"},  {".woff2", "font/woff2"}, {".jpg", "image/jpeg"},
      {".png", "image/png"},      {".webp", "image/webp"},  {".json", "application/json"}};
  for (const auto& known : kTypes)
    if (path.ends_with(known.extension)) return known.type;
  return "application/octet-stream";
}

// Answers every request from the folder; an unknown path gets the main page, as in Orlume.
void serve(WebKitURISchemeRequest* request, gpointer folder) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path == "/" || path.find("..") != std::string::npos) path = "/index.html";
  std::string file = static_cast<const char*>(folder) + path;
  gchar* bytes = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(file.c_str(), &bytes, &size, nullptr)) {
    path = "/index.html";
    file = static_cast<const char*>(folder) + path;
    if (!g_file_get_contents(file.c_str(), &bytes, &size, nullptr)) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such file");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes, static_cast<gssize>(size), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(size), content_type(path));
  g_object_unref(stream);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orlume-startup-floor FRONTEND_DIST\n");
    return 2;
  }
  // The same renderer choice as Orlume makes (platform/gtk/compat/dmabuf_renderer.cpp): without a
  // render node the shared-memory renderer. Otherwise the floor's web process draws differently
  // and its memory is not comparable.
  if (!g_file_test("/dev/dri/renderD128", G_FILE_TEST_EXISTS))
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, kScheme, serve, argv[1], nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 800);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
