/*
 * Chooses the update, crash and analytics addresses at compile time, by whether
 * ORLUME_STAND_IN_WEBSITE is defined.
 */
#include "orlume/native/startup/service_endpoints.hpp"

#include "orlume/analytics/settings.hpp"
#include "orlume/environment/settings.hpp"
#ifdef ORLUME_STAND_IN_WEBSITE
#include "orlume/stand_in_website.hpp"
#endif

namespace orlume::native {

const ServiceEndpoints& service_endpoints() {
#ifdef ORLUME_STAND_IN_WEBSITE
  // Updates and analytics share one address in this build.
  static const ServiceEndpoints endpoints{.update_origin = std::string(stand_in_website::kServices),
                                          .crash_dsn = std::string(stand_in_website::kCrashDsn),
                                          .analytics_host = std::string(stand_in_website::kServices)};
#else
  // Built on the first call; the returned reference stays valid for later callers, and the
  // settings are not read again.
  static const ServiceEndpoints endpoints{
      .update_origin = environment::built_in_settings().production.update_origin,
      .crash_dsn = environment::built_in_settings().crash_dsn,
      .analytics_host = analytics::built_in_sender_settings().host};
#endif
  return endpoints;
}

}  // namespace orlume::native
