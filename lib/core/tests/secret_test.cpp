/*
 * Follows a Secret through its life: what the compiler must refuse, what its buffers hold when
 * they are released, and how it compares and prints. The SecretRelease tests install an observer
 * that copies each buffer at release, so they can inspect bytes that are freed right afterwards.
 * The remaining tests look at storage that stays allocated, through pointers taken before the
 * wipe.
 */
#include "orlume/core/secret.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <ostream>
#include <string>
#include <vector>

namespace orlume {
namespace {

static_assert(!std::copy_constructible<Secret>, "copies must be explicit: clone()");
static_assert(!std::is_copy_assignable_v<Secret>);
// An expression that does not compile makes the concept false instead of breaking the build, which
// lets the absence of an operator be asserted.
template <typename T>
concept Streamable = requires(std::ostream& out, const T& value) {
  out << value;
};
static_assert(!Streamable<Secret>, "a Secret has no stream output");
// The text is reached by calling view(), never by an implicit conversion that could hand it to a
// logging or string function unnoticed.
static_assert(!std::convertible_to<Secret, std::string_view>);

// Records every released buffer as the release left it, just before it is freed.
class SecretRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is static and outlives each test, so buffers from the previous one must go first.
    released().clear();
    // The lambda captures nothing and reaches the list through the static released(). It copies
    // the bytes because the pointer is of no use once the buffer is freed.
    secret_testing::set_release_observer(
        [](const char* data, std::size_t size) { released().emplace_back(data, size); });
  }
  void TearDown() override { secret_testing::set_release_observer(nullptr); }

  static std::vector<std::string>& released() {
    static std::vector<std::string> buffers;
    return buffers;
  }
  // True for an empty buffer too, so the tests also check how many buffers were released or how
  // long they were.
  static bool all_zero(const std::string& bytes) {
    return std::ranges::all_of(bytes, [](char c) { return c == '\0'; });
  }
};

TEST_F(SecretRelease, DestructionWipesTheText) {
  { Secret password("hunter2 hunter2"); }
  ASSERT_EQ(released().size(), 1u);
  // The 15 characters of the text, with no terminator counted.
  EXPECT_EQ(released()[0].size(), 15u);
  EXPECT_TRUE(all_zero(released()[0]));
}

TEST_F(SecretRelease, ReassignmentWipesTheOldTextAndMoveLeavesTheSourceEmpty) {
  Secret token("first-token");
  Secret other("second");
  // Releases the 11 bytes of "first-token" only; the buffer of "second" changes owner and is not
  // released.
  token = std::move(other);
  EXPECT_TRUE(other.empty());  // NOLINT(bugprone-use-after-move): moved-from state is the point
  EXPECT_EQ(token.view(), "second");
  ASSERT_EQ(released().size(), 1u);
  EXPECT_EQ(released()[0].size(), 11u);
  EXPECT_TRUE(all_zero(released()[0]));

  Secret moved(std::move(token));
  EXPECT_TRUE(token.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.view(), "second");
  EXPECT_EQ(released().size(), 1u) << "a move hands the buffer over without a copy";
}

// The inner scope ends the copy's life first, so the one release seen is the copy's and the
// original can still be read afterwards.
TEST_F(SecretRelease, CloneIsASeparateCopyWipedOnItsOwn) {
  Secret original("captcha-token");
  {
    Secret copy = original.clone();
    EXPECT_EQ(copy, original);
    EXPECT_NE(copy.view().data(), original.view().data());
  }
  ASSERT_EQ(released().size(), 1u);
  EXPECT_TRUE(all_zero(released()[0]));
  EXPECT_EQ(original.view(), "captcha-token");
}

TEST(Secret, TakeWipesTheSourceString) {
  std::string typed = "a password long enough to live on the heap";
  // Taken before the call, since afterwards the string is empty. That data() still returns this
  // pointer shows the buffer was kept, so the check can cover its whole capacity.
  const char* storage = typed.data();
  const std::size_t capacity = typed.capacity();
  Secret secret = Secret::take(typed);
  EXPECT_EQ(secret.view(), "a password long enough to live on the heap");
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(typed.data(), storage);
  EXPECT_TRUE(std::all_of(storage, storage + capacity, [](char c) { return c == '\0'; }));
}

TEST(Secret, ComparesByText) {
  struct Case {
    const char* reason;
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"same text", "abc", "abc", true},
      {"different text", "abc", "abd", false},
      {"different length", "abc", "abcd", false},
      {"both empty", "", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Secret(c.a) == Secret(c.b), c.equal) << c.reason;
}

TEST(Secret, NeverAppearsInFormattedText) {
  Secret password("correct horse battery staple");
  const auto line = fmt::format("signing in with {} for {}", password, "player");
  EXPECT_EQ(line, "signing in with <redacted> for player");
  EXPECT_EQ(line.find("horse"), std::string::npos);
  // Width and alignment apply to the placeholder: "<redacted>" has 10 characters, so two spaces
  // fill it to 12.
  EXPECT_EQ(fmt::format("{:>12}", password), "  <redacted>");
}

TEST(Wipe, ClearsRequestBuffersThatHeldASecret) {
  std::string request = R"({"password":"correct horse battery staple"})";
  request.resize(5);  // an earlier, longer content lingers past the size
  const char* text = request.data();
  const std::size_t text_capacity = request.capacity();
  wipe(request);
  EXPECT_TRUE(request.empty());
  EXPECT_TRUE(std::all_of(text, text + text_capacity, [](char c) { return c == '\0'; }));

  std::vector<char> bytes(64, 'x');
  // The capacity stays at 64 or more while the size drops to 3, leaving 61 old bytes that a wipe
  // of the size alone would miss.
  bytes.resize(3);
  const char* data = bytes.data();
  wipe(bytes);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(std::all_of(data, data + 64, [](char c) { return c == '\0'; }));
}

}  // namespace
}  // namespace orlume
