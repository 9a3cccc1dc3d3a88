#pragma once
// Whether the player lets the application post notifications (the library preferences'
// "notifications"). Registered as managed state by whoever follows the library states (the
// ready-to-play integration); when none is registered, notifications count as off.

namespace orlume::native::integration {

class NotificationsPreference {
 public:
  virtual ~NotificationsPreference() = default;
  [[nodiscard]] virtual bool notifications_on() const = 0;
};

}  // namespace orlume::native::integration
