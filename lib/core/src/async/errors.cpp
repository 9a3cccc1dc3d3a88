/*
 * Turns Asio error codes into IoError values, and builds the one for a timeout.
 */
#include "orlume/core/async/errors.hpp"

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

namespace orlume::async {

IoError to_io_error(const boost::system::error_code& code) {
  namespace error = boost::asio::error;
  // Asio's own conditions are matched first: on POSIX operation_aborted is ECANCELED in the system
  // category, so the errno branch below would otherwise take it.
  if (code == error::eof) return IoError{IoErrorKind::UnexpectedEof, "unexpected end of stream"};
  if (code == error::operation_aborted) return IoError{IoErrorKind::Interrupted, "operation cancelled"};
  const auto& category = code.category();
  if (category == boost::system::system_category() || category == boost::system::generic_category()) {
    return IoError::from_errno(code.value());
  }
  return IoError::from_error_code(code);
}

IoError timed_out() {
  return IoError{IoErrorKind::TimedOut, "operation timed out"};
}

}  // namespace orlume::async
