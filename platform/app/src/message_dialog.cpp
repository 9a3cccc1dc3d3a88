/*
 * Refuses a message dialog with no buttons or more than kMaxMessageButtons, logging the count, so
 * a caller can stop before showing it.
 */
#include "orlume/core/log.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::platform {

bool message_dialog_allowed(const MessageDialog& dialog) {
  if (!dialog.buttons.empty() && dialog.buttons.size() <= kMaxMessageButtons) return true;
  log::warn(kLogTarget, "message_dialog_refused",
            {{"reason", "a message dialog takes one to three buttons"}, {"buttons", dialog.buttons.size()}});
  return false;
}

}  // namespace orlume::platform
