#pragma once
// A fresh private folder under the system's temporary folder, removed with everything in it.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orlume::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orlume-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A sub-folder with exactly the given mode (the umask does not apply).
  std::filesystem::path make_dir(const std::string& name, mode_t mode = 0700) const {
    auto dir = path_ / name;
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), mode);
    return dir;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace orlume::testing
