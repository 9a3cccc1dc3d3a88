#pragma once
// The one place where an Asio error code becomes an IoError.

#include <boost/system/error_code.hpp>

#include "orlume/core/io_error.hpp"

namespace orlume::async {

// The IoError an operation's error code stands for: errno values through IoError::from_error_code,
// the end of a stream as UnexpectedEof, a cancelled operation as Interrupted.
[[nodiscard]] IoError to_io_error(const boost::system::error_code& code);

// The failure of an operation whose deadline passed first.
[[nodiscard]] IoError timed_out();

}  // namespace orlume::async
