/*
 * Saves the analytics state to a file in a temporary folder, loads it back, and checks both the
 * bytes on disk and the value read. Loading answers a plain value and falls back to an empty one,
 * while storing answers a result that carries the error. Each test gets a fixture of its own, so
 * it starts without a state file unless it writes one itself.
 */
#include <gtest/gtest.h>

#include "orlume/analytics/saved.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

using testing::read_file;
using testing::write_file;

class StateFile : public ::testing::Test {
 protected:
  orlume::testing::TempDir dir;
  // Built from `dir`, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file = dir.path() / STATE_FILE_NAME;
};

TEST_F(StateFile, IsWrittenCompactlyWithMembersInOrder) {
  // The values sit at edges: -5 needs a signed day, and 18446744073709551615 is 2^64 - 1, which a
  // detour through a signed integer or a double would not bring back.
  Saved saved{.opted_out = {"a", "b"},
              .installation = "id",
              .app_version = "1.0.14",
              .day_started = -5,
              .day_events = 7,
              .dropped = 18446744073709551615u};
  ASSERT_TRUE(store_saved(file, saved).has_value());
  EXPECT_EQ(
      read_file(file),
      R"({"optedOut":["a","b"],"installation":"id","appVersion":"1.0.14","dayStarted":-5,"dayEvents":7,)"
      R"("dropped":18446744073709551615})");
  // A finished save leaves only the state file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "product-analytics.tmp"));
  EXPECT_EQ(load_saved(file), saved);
}

struct ReadCase {
  const char* why;
  std::string content;
  Saved expected;
};

class StateFileRead : public StateFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StateFileRead, ReadsAValidRecordOrStartsEmpty) {
  write_file(file, GetParam().content);
  EXPECT_EQ(load_saved(file), GetParam().expected) << GetParam().why;
}

// Several of the refused texts hold a good "installation" beside the bad part, so expecting an
// empty value proves that nothing is salvaged. The cases are named by index because test names may
// not contain the spaces found in `why`.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateFileRead,
    ::testing::Values(ReadCase{"every member missing", "{}", Saved{}},
                      ReadCase{"an unknown member is skipped", R"({"installation":"x","later":true})",
                               Saved{.installation = "x"}},
                      ReadCase{"a member of the wrong type spoils the whole file",
                               R"({"installation":"x","dayEvents":"3"})", Saved{}},
                      ReadCase{"a duplicated member spoils the whole file",
                               R"({"installation":"x","installation":"y"})", Saved{}},
                      ReadCase{"text after the object", R"({"installation":"x"} x)", Saved{}},
                      ReadCase{"white space after the object", "{\"installation\":\"x\"}\n\t ",
                               Saved{.installation = "x"}},
                      ReadCase{"a torn file", R"({"optedOut":["a"],"instal)", Saved{}},
                      ReadCase{"a negative count", R"({"dayEvents":-1})", Saved{}},
                      ReadCase{"not JSON at all", "\x01\x02", Saved{}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(StateFile, MissingFileReadsAsEmpty) {
  EXPECT_EQ(load_saved(file), Saved{});
}

TEST_F(StateFile, OverwritesALeftoverTemporaryFile) {
  write_file(dir.path() / "product-analytics.tmp", "garbage from an earlier crash");
  ASSERT_TRUE(store_saved(file, Saved{.installation = "new"}).has_value());
  EXPECT_EQ(load_saved(file).installation, "new");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "product-analytics.tmp"));
}

TEST_F(StateFile, FailsAsAValueWhenTheFolderIsGone) {
  // The folder "missing" is never created, and storing reports that instead of making it.
  auto stored = store_saved(dir.path() / "missing" / STATE_FILE_NAME, Saved{});
  ASSERT_FALSE(stored.has_value());
  EXPECT_EQ(stored.error().kind, IoErrorKind::NotFound);
}

TEST_F(StateFile, OpenReplacesADamagedFileAtOnce) {
  // Opening alone must rewrite the file, so the answer is dropped. The good "installation" is lost
  // with the rest, and "1.0.14" is the default version that `open_state` passes in.
  write_file(file, R"({"installation":"x","dayEvents":"3"})");
  (void)testing::open_state(file);
  EXPECT_EQ(
      read_file(file),
      R"({"optedOut":[],"installation":"","appVersion":"1.0.14","dayStarted":0,"dayEvents":0,"dropped":0})");
}

}  // namespace
}  // namespace orlume::analytics
