// The application's own URI scheme: registered secure, answers only this backend's web views,
// and serves what the asset provider returns. The provider runs on a GLib worker thread; the
// request is finished back on the main thread, so no GTK callback waits for it.

#include <libsoup/soup.h>

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

// "<scheme>://host/a/b?x#y" -> "/a/b"; never empty.
std::string request_path(std::string_view uri) {
  auto start = uri.find("://");
  std::string_view rest = start == std::string_view::npos ? uri : uri.substr(start + 3);
  auto slash = rest.find_first_of("/?#");
  if (slash == std::string_view::npos || rest[slash] != '/') return "/";
  rest = rest.substr(slash);
  rest = rest.substr(0, rest.find_first_of("?#"));
  return std::string(rest);
}

// One request's data, owned by its GTask. The worker writes the response and finish reads it after
// the task returns, so the two never overlap and need no lock. The shared pointer keeps the
// provider alive meanwhile.
struct Job {
  std::shared_ptr<const AssetProvider> assets;
  AssetRequest request;
  AssetResponse response;
};

void serve_in_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<Job*>(data);
  // Only the Job is touched here, because WebKit objects belong to the main thread.
  job->response = job->assets->serve(job->request);
  g_task_return_boolean(task, TRUE);
}

void finish(GObject*, GAsyncResult* result, gpointer data) {
  // Takes over the reference on_request added, so the request is released on return.
  auto request = GObjectPtr<WebKitURISchemeRequest>::adopt(static_cast<WebKitURISchemeRequest*>(data));
  auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
  auto& response = job->response;
  // The body moves to a string owned by the GBytes, because the stream may be read after the Job
  // is gone. The last reference to the bytes deletes it.
  auto* body = new std::string(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); }, body);
  auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
  const auto size = static_cast<gint64>(g_bytes_get_size(bytes));
  g_bytes_unref(bytes);
  auto answer =
      GObjectPtr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status), nullptr);
  if (!response.content_type.empty()) {
    webkit_uri_scheme_response_set_content_type(answer.get(), response.content_type.c_str());
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request.get(), answer.get());
}

void refuse(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* text) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, code, text));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* impl = static_cast<Backend::Impl*>(data);
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  // make_view enters a view here before its first load and forget_view removes it, so requests of
  // a forgotten view are refused as well.
  if (!view || !impl->view_labels.contains(view)) {
    refuse(request, G_IO_ERROR_PERMISSION_DENIED, "not a web view of this application");
    return;
  }
  if (!impl->options.assets) {
    refuse(request, G_IO_ERROR_NOT_FOUND, "this application serves no assets");
    return;
  }
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto* job = new Job{impl->options.assets, AssetRequest{uri, request_path(uri)}, {}};
  GTask* task = g_task_new(nullptr, nullptr, finish, g_object_ref(request));
  g_task_set_task_data(task, job, [](gpointer owned) { delete static_cast<Job*>(owned); });
  g_task_run_in_thread(task, serve_in_thread);
  // The running task holds its own reference. The Job is freed with the last one, after finish has
  // used it.
  g_object_unref(task);
}

}  // namespace

void register_asset_scheme(Backend::Impl& impl) {
  const char* scheme = impl.options.scheme.c_str();
  // The context keeps a bare pointer to impl, which must outlive its requests. configure does not
  // register the scheme, so third-party and per-view contexts do not get it from there.
  webkit_web_context_register_uri_scheme(impl.context.get(), scheme, on_request, &impl, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(impl.context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace orlume::platform::gtk
