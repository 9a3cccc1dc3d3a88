/*
 * Chooses the update, crash and analytics endpoints together: all from the demo website when there
 * is one, otherwise all from the built-in settings.
 */
#include "orlume/native/telemetry/service_endpoints.hpp"

#include "orlume/analytics/settings.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/environment/settings.hpp"

namespace orlume::native {

const ServiceEndpoints& service_endpoints() {
  // Chosen at the first call and fixed for the life of the process, so callers may keep the
  // reference.
  static const ServiceEndpoints endpoints = [] {
    if (const auto* demo = demo_website::website()) {
      return ServiceEndpoints{.update_origin = std::string(demo->services),
                              .crash_dsn = std::string(demo->crash_dsn),
                              .analytics_host = std::string(demo->services)};
    }
    return ServiceEndpoints{.update_origin = environment::built_in_settings().production.update_origin,
                            .crash_dsn = environment::built_in_settings().crash_dsn,
                            .analytics_host = orlume::analytics::built_in_sender_settings().host};
  }();
  return endpoints;
}

}  // namespace orlume::native
