#pragma once
// An append-only file of text lines: the helper log in the diagnostics folder and the request log.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::stand_in {

class LineLog {
 public:
  // Opens (creating with mode 0600) the file for appending.
  static IoResult<LineLog> open(const std::filesystem::path& file);

  // Writes one line and flushes it, so a test reading the file sees it at once.
  void write(std::string_view line);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  explicit LineLog(std::FILE* file) : file_(file) {}
  std::unique_ptr<std::FILE, Close> file_;
};

// The daemon's own log: DIR/diagnostics/helper.log, the folder created 0700.
IoResult<LineLog> open_helper_log(const std::filesystem::path& data_dir);

}  // namespace orlume::stand_in
