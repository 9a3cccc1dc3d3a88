/*
 * Reads JSON texts into two enums and compares either the value written back or the error text.
 * Status accepts its names alone, while LaunchState also takes a position or an object with a
 * single key. Each case gives a reason, the input and the expected outcome to expect_reads().
 */
#include <gtest/gtest.h>

#include "read_cases.hpp"
#include "test_records.hpp"

namespace orlume::json::testing {
namespace {

TEST(JsonEnums, ReadTheirSnakeCaseNamesExactly) {
  // With names alone allowed, a number or an object is a wrong type and the message asks for "a
  // string"; the wider form below asks for "string or map".
  const ReadCase cases[] = {
      {"a name", R"("paid")", R"("paid")"},
      {"names are case-sensitive", R"("Paid")",
       "unknown variant `Paid`, expected one of `pending`, `paid`, `expired`"},
      {"an unknown name", R"("lost")",
       "unknown variant `lost`, expected one of `pending`, `paid`, `expired`"},
      {"no index form unless allowed", "1", "invalid type: integer `1`, expected a string"},
      {"no single-key form unless allowed", R"({"paid":null})", "invalid type: map, expected a string"},
  };
  expect_reads<Status>(cases);
}

TEST(JsonEnums, ReadTheIndexFormAndTheSingleKeyFormWhereAllowed) {
  // Positions count from 0 in the order idle, updating, starting, running, stopping_now, so 1 is
  // updating and 4 the last. Whichever form is read, the name is written back. 7 is an integer out
  // of range and so an invalid value, while -1 is an invalid type. A single key may hold null or
  // an empty object, but not 1.
  const ReadCase cases[] = {
      {"a name", R"("stopping_now")", R"("stopping_now")"},
      {"a position", "1", R"("updating")"},
      {"the last position", "4", R"("stopping_now")"},
      {"a position past the last", "7", "invalid value: integer `7`, expected variant index 0 <= i < 5"},
      {"a negative position", "-1", "invalid type: integer `-1`, expected string or map"},
      {"a fractional position", "1.5", "invalid type: floating point `1.5`, expected string or map"},
      {"a single key with null", R"({"running":null})", R"("running")"},
      {"a single key with an empty object", R"({"starting":{}})", R"("starting")"},
      {"an empty object", "{}", "invalid value: map, expected map with a single key"},
      {"two keys", R"({"idle":null,"running":null})", "invalid value: map, expected map with a single key"},
      {"an unknown single key", R"({"gone":null})",
       "unknown variant `gone`, expected one of `idle`, `updating`, `starting`, `running`, `stopping_now`"},
      {"a single key with a value", R"({"running":1})",
       "invalid type: integer `1`, expected unit variant LaunchState::Running"},
      {"neither string nor map", "true", "invalid type: boolean `true`, expected string or map"},
      {"null", "null", "invalid type: null, expected string or map"},
  };
  expect_reads<LaunchState>(cases);
}

}  // namespace
}  // namespace orlume::json::testing
