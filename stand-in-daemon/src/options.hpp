#pragma once
// The command line: --data-dir DIR [--scenario NAME] [--request-log FILE] [--demo-data DIR].
// ORLUME_STAND_IN_REQUEST_LOG names the request log when --request-log is not given.
// ORLUME_STAND_IN_DEMO_DATA names the demo data folder when --demo-data is not given.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "orlume/core/result.hpp"
#include "scenario.hpp"

namespace orlume::stand_in {

struct Options {
  std::filesystem::path data_dir;
  Scenario scenario = Scenario::Normal;
  std::optional<std::filesystem::path> request_log;
  std::filesystem::path demo_data;
};

// A usage error is the text to print before exiting with status 2.
Result<Options, std::string> parse_options(std::span<char* const> arguments);

}  // namespace orlume::stand_in
