#pragma once
// The stand-in website a demo build points its web pages and services at, or none. Which one a
// build has is chosen by the file it compiles (demo.cpp or none.cpp), so no other file asks.

#include <string_view>

namespace orlume::demo_website {

struct Website {
  // Where it serves the security check and the demo web games' pages.
  std::string_view origin;
  std::string_view host;
  // The payment view reaches the stand-in checkout page through the same server as its proxy.
  std::string_view proxy;
  std::string_view payment_host;
  // The update, crash-report and analytics services' stand-ins, on plain HTTP.
  std::string_view services;
  std::string_view crash_dsn;
  // Its self-signed certificate, trusted for `host` and `payment_host` only.
  std::string_view certificate;
};

// The demo build's website (on the port ORLUME_STAND_IN_WEBSITE_PORT names, when it names one);
// null in every other build.
[[nodiscard]] const Website* website();

}  // namespace orlume::demo_website
