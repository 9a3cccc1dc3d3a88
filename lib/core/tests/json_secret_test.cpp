#include "orlume/core/json_secret.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace orlume {
namespace {

TEST(SecretInJson, ReadsAStringAndWritesItBack) {
  auto secret = json::read_text<Secret>(R"("hunter2")");
  ASSERT_TRUE(secret.has_value());
  EXPECT_EQ(secret->view(), "hunter2");
  auto text = json::write(*secret);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, R"("hunter2")");
}

TEST(SecretInJson, RefusesWhatIsNotAString) {
  struct Case {
    const char* reason;
    const char* text;
  };
  const Case cases[] = {{"number", "42"}, {"null", "null"}, {"object", R"({"password":"x"})"}};
  for (const auto& c : cases) {
    auto secret = json::read_text<Secret>(c.text);
    EXPECT_FALSE(secret.has_value()) << c.reason;
  }
}

}  // namespace
}  // namespace orlume
