// A demo build's website addresses follow the port a test run passes on, so each run reaches its
// own website; anything but a port leaves the build's own. Each case runs in a child process, as
// the addresses are made once per process.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "orlume/demo_website.hpp"
#include "orlume/stand_in_website.hpp"

namespace {

struct Case {
  const char* given;  // ORLUME_STAND_IN_WEBSITE_PORT, or null for none
  std::string port;   // the port every address names
};

// Exits 0 when every address of the website names `expected`.
[[noreturn]] void check_addresses(const Case& c) {
  if (c.given == nullptr) {
    ::unsetenv("ORLUME_STAND_IN_WEBSITE_PORT");
  } else {
    ::setenv("ORLUME_STAND_IN_WEBSITE_PORT", c.given, 1);
  }
  const auto* website = orlume::demo_website::website();
  const bool named = website->origin == "https://localhost:" + c.port &&
                     website->proxy == "http://127.0.0.1:" + c.port &&
                     website->services == "http://127.0.0.1:" + c.port &&
                     website->crash_dsn.ends_with("@127.0.0.1:" + c.port + "/2");
  std::_Exit(named ? 0 : 1);
}

TEST(DemoWebsite, AddressesNameThePortARunPassesOnOrElseTheBuildsOwn) {
  const std::string own(orlume::stand_in_website::kPort);
  const Case cases[] = {
      {nullptr, own}, {"41234", "41234"}, {"1", "1"},    {"65535", "65535"}, {"", own},
      {"0", own},     {"65536", own},     {"12ab", own}, {"-5", own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given == nullptr ? "(none)" : c.given);
    EXPECT_EXIT(check_addresses(c), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
