#include "orlume/platform/gtk/backend.hpp"

#include <gdk/gdkx.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "compat/compat.hpp"
#include "impl.hpp"
#include "orlume/platform/gtk/cache_folder.hpp"
#include "sandbox/web_sandbox.hpp"
#include "services.hpp"
#include "window_icon/window_icon.hpp"

namespace orlume::platform::gtk {

Backend::Impl::Impl(Options opts)
    : options(std::move(opts)), shared(std::make_shared<Shared>(g_main_context_default())) {
  shared->impl = this;
  loop = g_main_loop_new(g_main_context_default(), FALSE);
  make_contexts();
}

Backend::Impl::~Impl() {
  // Windows go first: their web views' pending replies and signals end with them.
  views.clear();
  view_labels.clear();
  for (auto& [label, record] : windows) {
    GtkWindow* window = record->window;
    record.reset();
    gtk_widget_destroy(GTK_WIDGET(window));
  }
  windows.clear();
  shared->queue.close();
  shared->impl = nullptr;
  g_main_loop_unref(loop);
}

ViewRecord* Backend::Impl::view(std::string_view label) {
  auto found = views.find(label);
  return found == views.end() ? nullptr : found->second.get();
}

WindowRecord* Backend::Impl::window(std::string_view label) {
  auto found = windows.find(label);
  return found == windows.end() ? nullptr : found->second.get();
}

namespace {

// Windows take their class from the program's own file, not from the name it was started by (a
// launcher link), so the desktop matches them to the program's desktop entry however it started.
void name_program_after_its_file() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return;
  const std::string_view program(path.data(), static_cast<std::size_t>(length));
  const std::string name(program.substr(program.rfind('/') + 1));
  if (!name.empty()) g_set_prgname(name.c_str());
}

// Before GLib first reads the cache folder, which WebKit then binds into every web process's
// sandbox. Without a folder of its own the program still runs, on the user's.
void adopt_own_cache_folder(const std::string& application_id) {
  auto folder = use_own_cache_folder(application_id);
  if (!folder) return g_warning("no cache folder of the program's own: %s", describe(folder.error()).c_str());
  if (folder->string() != g_get_user_cache_dir())
    g_warning("GLib read the cache folder before the program named its own: %s", g_get_user_cache_dir());
}

}  // namespace

PlatformResult<std::unique_ptr<Backend>> Backend::create(Options options) {
  if (!options.application_id.empty()) adopt_own_cache_folder(options.application_id);
  compat::before_gtk_init();
  name_program_after_its_file();
  if (!gtk_init_check(nullptr, nullptr)) return fail(Error{"cannot open an X11 display"});
  // Windows without the program's icon still work: a missing image loader is no reason to stop.
  if (!options.window_icon.empty()) {
    if (auto why = window_icon::set_default(options.window_icon))
      g_warning("no window icon: %s", why->c_str());
  }
  auto impl = std::make_unique<Impl>(std::move(options));
  return std::unique_ptr<Backend>(new Backend(std::move(impl)));
}

Backend::Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Backend::~Backend() = default;

bool Backend::web_content_sandboxed() const {
  return impl_->sandboxed;
}

std::string Backend::sandbox_unavailable_reason() {
  return sandbox::unavailable_reason();
}

bool Backend::window_system_is_x11() const {
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
}

void Backend::attach_impl(Host host) {
  impl_->host = host;
}

Services Backend::services_impl() {
  impl_->services = make_services(*impl_);
  return impl_->services;
}

bool Backend::post_impl(std::move_only_function<void()> task) {
  return impl_->shared->queue.post(std::move(task));
}

bool Backend::on_main_thread_impl() const {
  return impl_->shared->main_thread == std::this_thread::get_id();
}

int Backend::run_impl() {
  if (!impl_->ended) g_main_loop_run(impl_->loop);
  impl_->ended = true;
  // Work still waiting must not run after the loop: a worker may wait on it, and dropping it
  // answers "loop gone".
  impl_->shared->queue.close();
  return impl_->exit_code;
}

void Backend::exit_impl(int code) {
  impl_->exit_code = code;
  impl_->ended = true;
  g_main_loop_quit(impl_->loop);
}

}  // namespace orlume::platform::gtk
