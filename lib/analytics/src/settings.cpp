/*
 * Exposes the host and project key fixed at compile time, built once on the first call.
 */
#include "orlume/analytics/settings.hpp"

namespace orlume::analytics {

const SenderSettings& built_in_sender_settings() {
  static const SenderSettings settings{.host = ORLUME_ANALYTICS_HOST,
                                       .project_key = ORLUME_ANALYTICS_PROJECT_KEY};
  return settings;
}

}  // namespace orlume::analytics
