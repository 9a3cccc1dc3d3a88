/*
 * Checks the socket address made from a directory, with path lengths just below and just at the
 * size of the address field.
 */
#include "orlume/endpoint/name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orlume::endpoint {
namespace {

TEST(Name, IsTheSocketFileInsideTheDirectoryWhetherOrNotItExists) {
  auto endpoint = name("/x/desktop");
  ASSERT_TRUE(endpoint.has_value());
  EXPECT_EQ(endpoint->path(), "/x/desktop/control.sock");
}

TEST(Name, RefusesPathsThatCannotNameASocket) {
  struct Case {
    std::string reason;
    std::string directory;
  };
  // The explicit length 8 keeps the NUL, where a plain literal would end at "/x/de". In the second
  // case "/" and 94 letters plus the 13 bytes of "/control.sock" make 108, leaving no room for the
  // terminating NUL.
  const Case cases[] = {
      {"a NUL byte inside the path", std::string("/x/de\0sk", 8)},
      {"one byte too long for the address", "/" + std::string(108 - 1 - 13, 'd')},
      {"far too long for the address", "/" + std::string(400, 'd')},
  };
  for (const auto& c : cases) {
    auto endpoint = name(c.directory);
    ASSERT_FALSE(endpoint.has_value()) << c.reason;
    EXPECT_EQ(endpoint.error().kind, IoErrorKind::InvalidInput) << c.reason;
  }
}

// One letter fewer than the refused case: 1 + 93 + 13 = 107.
TEST(Name, AcceptsTheLongestPathTheAddressHolds) {
  // 107 bytes plus the terminating NUL fill the 108 bytes of the address.
  const std::string directory = "/" + std::string(107 - 1 - 13, 'd');
  auto endpoint = name(directory);
  ASSERT_TRUE(endpoint.has_value());
  EXPECT_EQ(endpoint->path().size(), 107u);
}

}  // namespace
}  // namespace orlume::endpoint
