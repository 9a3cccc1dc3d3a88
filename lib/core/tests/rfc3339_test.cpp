/*
 * Reads timestamps into UtcTime and writes them back, comparing the text that comes out. One table
 * holds both the accepted forms, each with its normal form in UTC, and the refused ones, marked by
 * a null pointer. A second test pins the instants themselves, which a round trip alone would not
 * prove.
 */
#include "orlume/core/rfc3339.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orlume {
namespace {

using namespace std::chrono;

// The offset is subtracted to reach UTC: 10:15:02+01:00 is 09:15:02Z. A fraction is written with
// three, six or nine digits, whichever is the fewest that loses nothing, and left out when zero,
// so ".5" becomes ".500". A tenth digit is refused rather than rounded. The limits apply to the
// date as written: 2261-12-31 with -23:59 is accepted though it lands in 2262.
TEST(Rfc3339, ReadsAnyOffsetIntoUtcAndWritesUtcWithZ) {
  struct Case {
    const char* text;
    const char* written;  // none: refused
  } cases[] = {
      {"2030-01-31T09:15:02Z", "2030-01-31T09:15:02Z"},
      {"2030-01-31t09:15:02z", "2030-01-31T09:15:02Z"},
      {"2030-01-31T10:15:02+01:00", "2030-01-31T09:15:02Z"},
      {"2030-01-01T00:30:00-01:00", "2030-01-01T01:30:00Z"},
      {"2030-01-01T00:30:00+01:00", "2029-12-31T23:30:00Z"},
      {"2030-01-31T09:15:02.000Z", "2030-01-31T09:15:02Z"},
      {"2030-01-31T09:15:02.5Z", "2030-01-31T09:15:02.500Z"},
      {"2030-01-31T09:15:02.250Z", "2030-01-31T09:15:02.250Z"},
      {"2030-01-31T09:15:02.000001Z", "2030-01-31T09:15:02.000001Z"},
      {"2030-01-31T09:15:02.123456789Z", "2030-01-31T09:15:02.123456789Z"},
      {"2028-02-29T00:00:00Z", "2028-02-29T00:00:00Z"},
      {"2030-01-31T09:15:02.1234567891Z", nullptr},
      {"2030-02-29T00:00:00Z", nullptr},
      {"2030-13-01T00:00:00Z", nullptr},
      {"2030-01-31T24:00:00Z", nullptr},
      {"2030-01-31T09:60:00Z", nullptr},
      {"2030-01-31T09:15:02", nullptr},
      {"2030-01-31 09:15:02Z", nullptr},
      {"2030-01-31T09:15:02.Z", nullptr},
      {"2030-01-31T09:15:02+0100", nullptr},
      {"2030-01-31T09:15:02Z ", nullptr},
      {"30-01-31T09:15:02Z", nullptr},
      {"", nullptr},
      // Only days whose nanoseconds since 1970 fit 64 bits, whatever the offset.
      {"2261-12-31T23:59:59-23:59", "2262-01-01T23:58:59Z"},
      {"1678-01-01T00:00:00+23:59", "1677-12-31T00:01:00Z"},
      {"2262-01-01T00:00:00Z", nullptr},
      {"2485-01-01T00:00:00Z", nullptr},
      {"1677-12-31T23:59:59Z", nullptr},
      {"9999-12-31T23:59:59Z", nullptr},
  };
  for (const auto& c : cases) {
    const auto read = read_rfc3339(c.text);
    if (c.written == nullptr) {
      EXPECT_FALSE(read.has_value()) << c.text;
    } else {
      // Stops the test here on a refusal, since the next line dereferences the result.
      ASSERT_TRUE(read.has_value()) << c.text;
      EXPECT_EQ(write_rfc3339(*read), c.written) << c.text;
    }
  }
}

TEST(Rfc3339, HoldsTheInstantTheTextNames) {
  EXPECT_EQ(read_rfc3339("1970-01-01T00:00:01.5Z"), UtcTime{milliseconds{1500}});
  // Before 1970 the day has to be rounded down: one second before the epoch belongs to the day
  // before, not to 1970-01-01.
  EXPECT_EQ(write_rfc3339(UtcTime{seconds{-1}}), "1969-12-31T23:59:59Z");
}

}  // namespace
}  // namespace orlume
