// Stand-ins for services that a backend does not supply: each call fails with a clear error.

#include "app_core.hpp"

namespace orlume::platform::detail {

namespace {

// The name opens the sentence: "the tray" gives "the tray is not available".
Error unavailable(const char* name) {
  return Error{std::string(name) + " is not available"};
}

struct NoOpener final : Opener {
  PlatformResult<void> open_url(const std::string&) override { return fail(unavailable("the URL opener")); }
};
struct NoNotifier final : Notifier {
  PlatformResult<void> notify(const Notification&) override { return fail(unavailable("notifications")); }
};
struct NoDialogs final : Dialogs {
  // Dialogs answer through a callback and have no error to return, so done is called at once with
  // no value, before this method returns. Dropping the callback would leave a caller waiting for
  // it.
  void message(MessageDialog, std::move_only_function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void pick_folder(FolderDialog, std::move_only_function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
  void save_file(SaveDialog, std::move_only_function<void(std::optional<std::string>)> done) override {
    done(std::nullopt);
  }
};
struct NoAutostart final : Autostart {
  // The Unsupported kind lets a caller tell a missing feature from a failed operation; is_enabled
  // fails the same way instead of claiming false.
  static IoError unsupported() {
    return io_error(IoErrorKind::Unsupported, "start at login is not available");
  }
  IoResult<void> enable() override { return fail(unsupported()); }
  IoResult<void> disable() override { return fail(unsupported()); }
  IoResult<bool> is_enabled() override { return fail(unsupported()); }
};
struct NoSingleInstance final : SingleInstance {
  // Succeeds, so startup can go on without this service. The handler for later launches is dropped
  // and never called.
  IoResult<bool> claim(const LaunchRequest&, std::move_only_function<void(LaunchRequest)>) override {
    return true;
  }
};
struct NoMenus final : Menus {
  PlatformResult<void> set_app_menu(std::vector<MenuItem>) override { return fail(unavailable("menus")); }
  PlatformResult<void> set_tray(TraySpec) override { return fail(unavailable("the tray")); }
};

template <typename Service, typename Fallback>
void fill(std::shared_ptr<Service>& slot) {
  // A service supplied by the backend is left as it is.
  if (!slot) slot = std::make_shared<Fallback>();
}

}  // namespace

// App's accessors dereference these slots unchecked, so a service added to Services needs its own
// fill line here.
Services complete_services(Services services) {
  fill<Opener, NoOpener>(services.opener);
  fill<Notifier, NoNotifier>(services.notifier);
  fill<Dialogs, NoDialogs>(services.dialogs);
  fill<Autostart, NoAutostart>(services.autostart);
  fill<SingleInstance, NoSingleInstance>(services.single_instance);
  fill<Menus, NoMenus>(services.menus);
  return services;
}

}  // namespace orlume::platform::detail
