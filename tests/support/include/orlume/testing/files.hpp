#pragma once
// Whole files in one step, for tests that set up and check real files.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orlume::testing {

// The file's bytes; empty when it cannot be read. A read can fail after the open succeeded (a
// /proc file of a process that ended in between): that is nothing read as well. Read in blocks, not
// byte by byte, as some tests read files of several megabytes.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  std::string bytes;
  char block[1 << 16];
  while (input.read(block, sizeof block) || input.gcount() > 0) bytes.append(block, input.gcount());
  return input.bad() ? std::string() : bytes;
}

// The file's lines (a request log, a program's output file); none when it cannot be read.
inline std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream text(read_file(path));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Replaces the file's content with `bytes`.
inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The permission bits (and set-id and sticky bits); 0 when the file is missing.
inline unsigned mode_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

}  // namespace orlume::testing
