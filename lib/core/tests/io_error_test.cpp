/*
 * Checks how I/O errors are made from errno values, described and given context, and how
 * ORLUME_TRY hands them on through functions that return a Result.
 */
#include "orlume/core/io_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace orlume {
namespace {

TEST(IoError, MapsEachErrnoToItsKind) {
  struct Case {
    int code;
    IoErrorKind kind;
  } cases[] = {
      {ENOENT, IoErrorKind::NotFound},
      {EACCES, IoErrorKind::PermissionDenied},
      {ECONNREFUSED, IoErrorKind::ConnectionRefused},
      {EPIPE, IoErrorKind::BrokenPipe},
      {ETIMEDOUT, IoErrorKind::TimedOut},
      {EINVAL, IoErrorKind::InvalidInput},
      {EFBIG, IoErrorKind::FileTooLarge},
      {EIO, IoErrorKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(IoError::from_errno(c.code).kind, c.kind) << c.code;
}

TEST(IoError, DescribesKindAndText) {
  EXPECT_EQ(describe(io_error(IoErrorKind::InvalidData, "invalid desktop message")),
            "InvalidData: invalid desktop message");
  EXPECT_EQ(describe(IoError{IoErrorKind::TimedOut, std::nullopt}), "TimedOut");
}

TEST(IoError, PutsWhatWasBeingDoneBeforeTheTextAndKeepsTheKind) {
  // The text after the colon is the C library's own wording for ENOENT.
  EXPECT_EQ(with_context(IoError::from_errno(ENOENT), "cannot create /x"),
            io_error(IoErrorKind::NotFound, "cannot create /x: No such file or directory"));
  // An error without a text has its kind's name put in that place, so the context is never
  // followed by nothing.
  EXPECT_EQ(with_context(IoError{IoErrorKind::TimedOut, std::nullopt}, "no answer"),
            io_error(IoErrorKind::TimedOut, "no answer: TimedOut"));
}

Result<int, IoError> half(int n) {
  if (n % 2) return fail(io_error(IoErrorKind::InvalidInput, "odd"));
  return n / 2;
}

Result<int, IoError> quarter(int n) {
  // ORLUME_TRY gives the value inside the result or returns its failure from quarter() at once, so
  // h is a plain int here.
  int h = ORLUME_TRY(half(n));
  return ORLUME_TRY(half(h));
}

TEST(Result, TryPassesValuesAndReturnsFailures) {
  // 8 is halved to 4 and then 2. 6 becomes 3, which the second half() refuses as odd, so the
  // failure comes from the TRY in the return statement.
  EXPECT_EQ(quarter(8).value(), 2);
  ASSERT_FALSE(quarter(6).has_value());
  EXPECT_EQ(quarter(6).error().text, "odd");
}

}  // namespace
}  // namespace orlume
