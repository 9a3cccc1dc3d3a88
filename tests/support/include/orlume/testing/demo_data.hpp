#pragma once
// The stand-in daemon's shipped demo data, copied for tests that start it with a few files changed
// (`--demo-data FOLDER`).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "orlume/testing/files.hpp"

namespace orlume::testing {

// A file of the demo data folder and the content it is given.
using DemoFile = std::pair<std::string, std::string>;

// Copies every shipped demo data file into `folder` (made when missing), then writes `changed` over
// the copies; returns `folder`.
inline std::filesystem::path demo_data_with(const std::filesystem::path& folder,
                                            const std::vector<DemoFile>& changed = {}) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const auto& file : fs::directory_iterator(fs::path(ORLUME_SOURCE_DIR) / "stand-in-daemon" / "data")) {
    if (file.is_regular_file()) {
      fs::copy_file(file.path(), folder / file.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  for (const auto& [name, content] : changed) write_file(folder / name, content);
  return folder;
}

}  // namespace orlume::testing
