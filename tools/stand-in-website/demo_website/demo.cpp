// A demo build: the stand-in website made for this build folder, on the port the build gave it, or
// on the one ORLUME_STAND_IN_WEBSITE_PORT names: a test run serves the website on a port of its
// own and tells the programs it starts, so two runs on one machine never reach each other's.

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orlume/demo_website.hpp"
#include "orlume/stand_in_website.hpp"

namespace orlume::demo_website {
namespace {

std::string_view port() {
  const char* given = std::getenv("ORLUME_STAND_IN_WEBSITE_PORT");
  if (given == nullptr) return stand_in_website::kPort;
  const std::string_view text = given;
  unsigned number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool valid = fault == std::errc{} && end == text.data() + text.size() && number > 0 && number < 65536;
  return valid ? text : stand_in_website::kPort;
}

// The addresses, made once, which the website's views point into.
struct Addresses {
  std::string origin;
  // The services answer plain HTTP on the same loopback port, which is also the payment view's proxy.
  std::string services;
  // The crash-report address names a stand-in key and project.
  std::string crash_dsn;
};

const Addresses& addresses() {
  static const Addresses kAddresses = [] {
    const std::string at(port());
    return Addresses{
        .origin = "https://" + std::string(stand_in_website::kHost) + ":" + at,
        .services = "http://127.0.0.1:" + at,
        .crash_dsn = "http://0f1e2d3c4b5a69788796a5b4c3d2e1f0@127.0.0.1:" + at + "/2",
    };
  }();
  return kAddresses;
}

}  // namespace

const Website* website() {
  static const Website kWebsite{
      .origin = addresses().origin,
      .host = stand_in_website::kHost,
      .proxy = addresses().services,
      .payment_host = stand_in_website::kPaymentHost,
      .services = addresses().services,
      .crash_dsn = addresses().crash_dsn,
      .certificate = stand_in_website::kCertificate,
  };
  return &kWebsite;
}

}  // namespace orlume::demo_website
