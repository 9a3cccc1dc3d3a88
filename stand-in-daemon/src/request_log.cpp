/*
 * Appends request lines through a C stream whose ownership passes to the returned log, flushing
 * after each line.
 */
#include "request_log.hpp"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace orlume::stand_in {

IoResult<RequestLog> RequestLog::open(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return fail(IoError::from_errno(errno));
  std::FILE* stream = ::fdopen(descriptor, "a");
  if (stream == nullptr) {
    // Closing the descriptor may overwrite errno, so the cause is saved first; without a stream,
    // nothing else would close the descriptor.
    const int code = errno;
    ::close(descriptor);
    return fail(IoError::from_errno(code));
  }
  return RequestLog(stream);
}

void RequestLog::write(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

}  // namespace orlume::stand_in
