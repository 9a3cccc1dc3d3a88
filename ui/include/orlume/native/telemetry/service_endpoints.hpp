#pragma once
// Where the application's own background services go: the update manifest's origin, the
// crash-report address and the product-analytics host. A demo build points all three at the
// stand-in website's loopback stand-ins, which accept and record what they receive.

#include <string>

namespace orlume::native {

struct ServiceEndpoints {
  std::string update_origin;
  std::string crash_dsn;
  std::string analytics_host;
};

[[nodiscard]] const ServiceEndpoints& service_endpoints();

}  // namespace orlume::native
