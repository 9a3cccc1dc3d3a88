// Desktop notifications through libnotify. The summary is plain text everywhere; the body may be
// read as markup by some notification servers, so outside text in it is escaped.

#include <libnotify/notify.h>

#include "plugins.hpp"

namespace orlume::platform::gtk {

namespace {

class LibnotifyNotifier final : public Notifier {
 public:
  explicit LibnotifyNotifier(std::string application_name) : name_(std::move(application_name)) {}
  ~LibnotifyNotifier() override {
    if (notify_is_initted()) notify_uninit();
  }

  PlatformResult<void> notify(const Notification& notification) override {
    if (!notify_is_initted() && !notify_init(name_.c_str()))
      return fail(Error{"notifications are not available"});
    GCharPtr body(
        g_markup_escape_text(notification.body.c_str(), static_cast<gssize>(notification.body.size())));
    auto note = GObjectPtr<NotifyNotification>::adopt(
        notify_notification_new(notification.title.c_str(), body.get(), nullptr));
    GError* raw = nullptr;
    if (!notify_notification_show(note.get(), &raw)) {
      GErrorPtr error(raw);
      return fail(
          Error{"cannot show the notification: " + error_text(error.get(), "no notification service")});
    }
    return {};
  }

 private:
  std::string name_;
};

}  // namespace

std::shared_ptr<Notifier> make_notifier(std::string application_name) {
  return std::make_shared<LibnotifyNotifier>(std::move(application_name));
}

}  // namespace orlume::platform::gtk
