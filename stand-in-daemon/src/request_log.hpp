#pragma once
// The request log (--request-log): one JSON line per request received, appended for the tests to read.
// It is a test interface, not logging: the daemon's own events go through the logging facade.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::stand_in {

class RequestLog {
 public:
  // Opens (creating with mode 0600) the file for appending.
  static IoResult<RequestLog> open(const std::filesystem::path& file);

  // Writes one line and flushes it, so a test reading the file sees it at once.
  void write(std::string_view line);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  explicit RequestLog(std::FILE* file) : file_(file) {}
  std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace orlume::stand_in
