/*
 * Builds the backend's set of services from its options and shared state. The single-instance
 * service and the dialogs get only a weak pointer to that state, so holding them does not keep it
 * alive, while the menus are built on the backend itself. Autostart is left null when no entry
 * path can be found.
 */
#include "services.hpp"

#include <unistd.h>

#include <climits>

#include "orlume/platform/gtk/autostart.hpp"
#include "orlume/platform/gtk/single_instance.hpp"
#include "plugins.hpp"

namespace orlume::platform::gtk {

namespace {

std::string own_program() {
  char path[PATH_MAX + 1] = {};
  // readlink adds no terminator, so the returned size sets the string's length; a failure gives an
  // empty string.
  ssize_t size = ::readlink("/proc/self/exe", path, PATH_MAX);
  return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
}

std::shared_ptr<Autostart> make_autostart(const Options& options) {
  auto file = autostart_entry_path(options.application_id);
  if (!file) return nullptr;  // the framework's stand-in explains that autostart is unavailable
  std::string program = options.autostart_program.empty() ? own_program() : options.autostart_program;
  return std::make_shared<XdgAutostart>(
      *file, AutostartEntry{options.application_name, program, options.autostart_args});
}

}  // namespace

Services make_services(Backend::Impl& impl) {
  std::weak_ptr<Shared> shared = impl.shared;
  Services services;
  services.opener = make_opener();
  services.notifier = make_notifier(impl.options.application_name);
  services.dialogs = make_dialogs(shared);
  services.autostart = make_autostart(impl.options);
  services.single_instance = std::make_shared<SocketSingleInstance>(
      impl.options.application_id, [shared](std::move_only_function<void()> task) {
        // Once the shared state is gone the task is dropped and the caller gets false.
        auto alive = shared.lock();
        return alive && alive->queue.post(std::move(task));
      });
  services.menus = make_menus(impl);
  return services;
}

}  // namespace orlume::platform::gtk
