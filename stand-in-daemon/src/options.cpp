#include "options.hpp"

#include <cstdlib>
#include <string_view>

namespace orlume::stand_in {

Result<Options, std::string> parse_options(std::span<char* const> arguments) {
  Options options;
  options.demo_data = ORLUME_STAND_IN_DATA_DIR;
  // The application starts its daemon with --data-dir only; a test that runs the real application
  // asks for the request log and its own demo world through the environment the daemon inherits.
  if (const char* log = std::getenv("ORLUME_STAND_IN_REQUEST_LOG"); log != nullptr && *log != '\0') {
    options.request_log = log;
  }
  if (const char* demo = std::getenv("ORLUME_STAND_IN_DEMO_DATA"); demo != nullptr && *demo != '\0') {
    options.demo_data = demo;
  }
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    if (i + 1 >= arguments.size()) return fail("missing value after " + std::string(flag));
    const std::string value = arguments[++i];
    if (flag == "--data-dir") {
      options.data_dir = value;
    } else if (flag == "--scenario") {
      auto scenario = scenario_named(value);
      if (!scenario) return fail("unknown scenario " + value);
      options.scenario = *scenario;
    } else if (flag == "--request-log") {
      options.request_log = value;
    } else if (flag == "--demo-data") {
      options.demo_data = value;
    } else {
      return fail("unknown option " + std::string(flag));
    }
  }
  if (options.data_dir.empty()) return fail("--data-dir is required");
  if (!options.data_dir.is_absolute()) options.data_dir = std::filesystem::absolute(options.data_dir);
  return options;
}

}  // namespace orlume::stand_in
