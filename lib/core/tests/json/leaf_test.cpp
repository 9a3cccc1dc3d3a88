/*
 * Reads single JSON values into integers, doubles, strings, booleans, optionals, lists and a type
 * with its own codec. Each case runs through expect_reads(), which is given the input and either
 * the text written back or the exact error. A number of the right form but out of range is an
 * "invalid value", and another JSON type an "invalid type". The last part defines a codec for Code
 * and then uses it for the fields of a record.
 */
#include <gtest/gtest.h>

#include "read_cases.hpp"

namespace orlume::json::testing {
namespace {

TEST(JsonLeaves, IntegersAcceptOnlyJsonIntegersWithinTheirWidth) {
  // The spelling decides, not the value: 16.0 and 1e1 are whole numbers but count as floating
  // point and are refused. 300 and -1 are integers that do not fit, so their message speaks of the
  // value and not the type.
  const ReadCase u8_cases[] = {
      {"the largest u8", "255", "255"},
      {"one above the largest u8", "300", "invalid value: integer `300`, expected u8"},
      {"a negative number", "-1", "invalid value: integer `-1`, expected u8"},
      {"an integral float", "16.0", "invalid type: floating point `16.0`, expected u8"},
      {"an exponent", "1e1", "invalid type: floating point `10.0`, expected u8"},
      {"a fraction", "1.5", "invalid type: floating point `1.5`, expected u8"},
      {"a string", R"("5")", "invalid type: string \"5\", expected u8"},
      {"null", "null", "invalid type: null, expected u8"},
      {"a boolean", "true", "invalid type: boolean `true`, expected u8"},
      {"an array", "[5]", "invalid type: sequence, expected u8"},
      {"an object", "{}", "invalid type: map, expected u8"},
  };
  expect_reads<std::uint8_t>(u8_cases);
  expect_reads<std::uint16_t>(
      {"one above the largest u16", "65536", "invalid value: integer `65536`, expected u16"});
  expect_reads<std::uint32_t>({"the largest u32", "4294967295", "4294967295"});
  expect_reads<std::uint32_t>(
      {"one above the largest u32", "4294967296", "invalid value: integer `4294967296`, expected u32"});
  // A number above the 64-bit range cannot be held as an integer and is treated as a double. The
  // message therefore says "invalid type" and shows the rounded 18446744073709552000.0 instead of
  // the digits given.
  const ReadCase u64_cases[] = {
      {"the largest u64", "18446744073709551615", "18446744073709551615"},
      {"one above the largest u64 is a float", "18446744073709551616",
       "invalid type: floating point `18446744073709552000.0`, expected u64"},
      {"a negative number", "-5", "invalid value: integer `-5`, expected u64"},
      {"a string of digits", R"("5")", "invalid type: string \"5\", expected u64"},
  };
  expect_reads<std::uint64_t>(u64_cases);
  // Both neighbours of the i32 range still fit in 64 bits, so they are reported as integers with
  // their exact digits.
  const ReadCase i32_cases[] = {
      {"the smallest i32", "-2147483648", "-2147483648"},
      {"one below the smallest i32", "-2147483649", "invalid value: integer `-2147483649`, expected i32"},
      {"one above the largest i32", "2147483648", "invalid value: integer `2147483648`, expected i32"},
  };
  expect_reads<std::int32_t>(i32_cases);
  // The two ends differ. 9223372036854775808 is too large for i64 but fits in 64 unsigned bits, so
  // it stays an integer and is an invalid value. One below the smallest i64 fits neither form and
  // becomes a rounded float. -0 is a float as well, since an integer cannot keep the sign of zero.
  const ReadCase i64_cases[] = {
      {"the smallest i64", "-9223372036854775808", "-9223372036854775808"},
      {"one above the largest i64", "9223372036854775808",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {"one below the smallest i64 is a float", "-9223372036854775809",
       "invalid type: floating point `-9223372036854776000.0`, expected i64"},
      {"negative zero is a float", "-0", "invalid type: floating point `-0.0`, expected i64"},
  };
  expect_reads<std::int64_t>(i64_cases);
}

TEST(JsonLeaves, DoublesStringsAndBooleansReadTheirOwnTypeOnly) {
  // The conversion goes one way: the integer 16 is taken as a double and written back as 16.0,
  // while the integer readers above refuse 16.0.
  const ReadCase double_cases[] = {
      {"an integer becomes a double", "16", "16.0"},
      {"a fraction", "1.5", "1.5"},
      {"an exponent", "1e1", "10.0"},
      {"a small number", "1e-7", "1e-7"},
      {"a string", R"("1.5")", "invalid type: string \"1.5\", expected f64"},
  };
  expect_reads<double>(double_cases);
  // The quote inside the string is decoded on reading and escaped again on writing, so the text
  // comes back the same.
  const ReadCase string_cases[] = {
      {"a string", R"("a\"b")", R"("a\"b")"},
      {"a number", "5", "invalid type: integer `5`, expected a string"},
      {"a float", "0.5", "invalid type: floating point `0.5`, expected a string"},
  };
  expect_reads<std::string>(string_cases);
  const ReadCase bool_cases[] = {
      {"true", "true", "true"},
      {"a string", R"("true")", "invalid type: string \"true\", expected a boolean"},
  };
  expect_reads<bool>(bool_cases);
}

TEST(JsonLeaves, OptionalsAndListsWrapTheirItems) {
  // Just null makes the value absent. Anything else goes to the reader of the item, so a wrong
  // type is reported as "expected u32" with no word about the optional.
  const ReadCase optional_cases[] = {
      {"null is absent", "null", "null"},
      {"a value is present", "3", "3"},
      {"a wrong value names the item's type", R"("3")", "invalid type: string \"3\", expected u32"},
  };
  expect_reads<std::optional<std::uint32_t>>(optional_cases);
  // Both 1 and 2 are wrong in the last case, but the error is about 1: reading stops at the first
  // item that fails.
  const ReadCase list_cases[] = {
      {"a list keeps its order", R"(["b","a"])", R"(["b","a"])"},
      {"an empty list", "[]", "[]"},
      {"an object is not a list", "{}", "invalid type: map, expected a sequence"},
      {"the first bad item fails the list", R"(["a",1,2])", "invalid type: integer `1`, expected a string"},
  };
  expect_reads<std::vector<std::string>>(list_cases);
}

TEST(JsonLeaves, AValueIsCarriedWhole) {
  // Read as a Value, nothing is converted: 1.50 keeps its trailing zero and "b" stays before "a".
  expect_reads<Value>({"any document", R"({"b":[1.50,null],"a":{}})", R"({"b":[1.50,null],"a":{}})"});
}

TEST(JsonLeaves, StringsAreShownEscapedInErrors) {
  expect_reads<std::uint8_t>({"quotes, backslashes and controls", "\"a\\\"b\\\\c\\n\\u0001\"",
                              "invalid type: string \"a\\\"b\\\\c\\n\\u{1}\", expected u8"});
}

// A custom leaf: a code kept in upper case, written as a string.
struct Code {
  std::string text;
};

}  // namespace
}  // namespace orlume::json::testing

// A specialization of Codec must stand in a namespace that encloses the template, so the test's
// namespaces are closed before it and opened again after. It also has to come before Redeem makes
// use of it.
template <>
struct orlume::json::Codec<orlume::json::testing::Code> {
  // The type is tested first, so as_string() is called on strings alone. An empty string is
  // refused in the same way as a number, and "a code" is the wording that shows up after
  // "expected" in the message.
  static Result<testing::Code, ReadError> read(const Value& value) {
    if (!value.is_string() || value.as_string().empty()) return fail(error::invalid_type(value, "a code"));
    return testing::Code{value.as_string()};
  }
  // The counterpart of read(): expect_reads() needs it to write the value back for comparison.
  static Value to_value(const testing::Code& code) { return Value::string(code.text); }
};

namespace orlume::json::testing {
namespace {

struct Redeem {
  Code code;
  std::optional<Code> backup;
};
// Ties each JSON key to its field. Members are written in the order listed here, so "code" comes
// before "backup".
constexpr auto describe(tag<Redeem>) {
  return record<Redeem>("Redeem", strict, member("code", &Redeem::code), member("backup", &Redeem::backup));
}

TEST(JsonLeaves, ACustomCodecServesAsAMemberType) {
  // A missing backup is accepted and written back as null. The 7 passes through the optional to
  // the reader of Code, so both failures carry that reader's own message.
  const ReadCase cases[] = {
      {"a code and no backup", R"({"code":"AB"})", R"({"code":"AB","backup":null})"},
      {"the custom reader's error", R"({"code":""})", "invalid type: string \"\", expected a code"},
      {"inside an optional", R"({"code":"A","backup":7})", "invalid type: integer `7`, expected a code"},
  };
  expect_reads<Redeem>(cases);
}

}  // namespace
}  // namespace orlume::json::testing
