#include "orlume/core/json_secret.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "orlume/testing/released_memory.hpp"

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

// Written as a record member, a secret goes from its holder into the text: the value keeps it in a
// Secret of its own, and a text that outgrows its buffer wipes the old one.
TEST(SecretInJson, AWrittenRecordLeavesNoCopyOfItsSecretInReleasedMemory) {
  struct Case {
    const char* why;
    std::string_view secret;  // static text, so the watch never sees it released
  } cases[] = {
      {"short enough to sit inside a string object", "pw-7f3Kq9"},
      {"long enough for a buffer of its own", "a-long-secret-9d8c7b6a5f4e3d2c1b0a-that-needs-its-own-buffer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::ReleasedMemory watch(c.secret);
    {
      json::Object members;
      members.push_back({"name", json::Value::string("ada")});
      members.push_back({"password", json::to_value(Secret(c.secret))});
      members.push_back({"after", json::Value::string(std::string(200, 'x'))});
      json::Value copy = json::Value::object(std::move(members));
      const json::Value value = copy;
      std::string text;  // no room reserved: it grows while the secret is in it
      ASSERT_TRUE(json::write_to(text, value).has_value());
      EXPECT_NE(text.find(c.secret), std::string::npos);
      wipe(text);
    }
    EXPECT_GT(watch.released(), 0u);
    EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the secret";
  }
}

TEST(SecretInJson, AValueHoldingASecretReadsOnlyThroughItsText) {
  const json::Value value = json::to_value(Secret("hunter2"));
  EXPECT_TRUE(value.is_string());
  EXPECT_TRUE(value.is_secret());
  EXPECT_EQ(value.string_text(), "hunter2");
  EXPECT_EQ(value, json::Value::string("hunter2"));
  EXPECT_THROW((void)value.as_string(), std::bad_variant_access) << "a Secret is never a plain std::string";
  auto read = json::read<Secret>(value);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->view(), "hunter2");
}

}  // namespace
}  // namespace orlume
