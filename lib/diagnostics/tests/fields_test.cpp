#include "orlume/diagnostics/fields.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orlume::diagnostics {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Fields collect(std::initializer_list<log::Field> fields, std::string_view message = "event") {
  return Fields::of(log::Event{log::Level::Info, "orlume_test", message, {fields.begin(), fields.size()}});
}

TEST(Fields, TextUnderEveryAllowedNameIsKept) {
  const char* allowed[] = {
      "attempt",        "build",          "close",      "code",        "commit",       "component",
      "declared_bytes", "drain",          "elapsed_ms", "environment", "eof",          "error",
      "error_class",    "game",           "kind",       "operation",   "outcome",      "pid",
      "reason",         "received_bytes", "request_id", "result",      "sandbox",      "serialized_bytes",
      "stage",          "status",         "trace_id",   "version",     "written_bytes"};
  for (const char* name : allowed) {
    EXPECT_TRUE(is_allowed_field(name)) << name;
    EXPECT_EQ(collect({{name, "value"}}).fields, (Pairs{{name, "value"}})) << name;
  }
}

TEST(Fields, TextUnderOtherNamesIsRedacted) {
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"user", "a plain unknown name"},
      {"Status", "names are matched exactly, case included"},
      {"path", "paths can hold personal data"},
      {"status_text", "a longer name that starts like an allowed one"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collect({{c.name, "secret"}}).fields, (Pairs{{c.name, "<redacted>"}})) << c.reason;
  }
}

TEST(Fields, AnInvitationLinkNeverReachesTheLineUnderAnyFieldALinkCouldTake) {
  const std::string token = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8";
  const std::string link = "orlume-desktop://test#token=" + token;
  for (const char* name : {"link", "url", "text", "argument", "args", "deep_link", "destination"}) {
    const Fields fields = collect({{name, link}});
    EXPECT_EQ(fields.fields, (Pairs{{name, "<redacted>"}})) << name;
  }
}

TEST(Fields, NumbersAndBooleansAreKeptUnderAnyName) {
  Fields fields = collect({{"user", -42},
                           {"count", 7u},
                           {"big", std::uint64_t{18446744073709551615u}},
                           {"flag", true},
                           {"other", false}});
  EXPECT_EQ(fields.fields, (Pairs{{"user", "-42"},
                                  {"count", "7"},
                                  {"big", "18446744073709551615"},
                                  {"flag", "true"},
                                  {"other", "false"}}));
}

TEST(Fields, AFloatIsTextAndFollowsTheAllowList) {
  EXPECT_EQ(collect({{"ratio", 0.5}, {"elapsed_ms", 1.25}}).fields,
            (Pairs{{"ratio", "<redacted>"}, {"elapsed_ms", "1.25"}}));
}

TEST(Fields, ATextFieldNamedMessageBecomesTheMessage) {
  Fields fields = collect({{"message", "replaced"}, {"status", 1}}, "original");
  EXPECT_EQ(fields.message, "replaced");
  EXPECT_EQ(fields.fields, (Pairs{{"status", "1"}}));
}

TEST(Fields, FieldsKeepTheirOrder) {
  Fields fields = collect({{"stage", "b"}, {"attempt", 2}, {"stage", "a"}});
  EXPECT_EQ(fields.fields, (Pairs{{"stage", "b"}, {"attempt", "2"}, {"stage", "a"}}));
}

}  // namespace
}  // namespace orlume::diagnostics
