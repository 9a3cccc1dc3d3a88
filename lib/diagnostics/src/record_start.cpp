/*
 * Logs one info event that pairs the caller's component name with the version, source commit and
 * environment of the program.
 */
#include "orlume/diagnostics/diagnostics.hpp"

namespace orlume::diagnostics {

void record_start(std::string_view component) {
  log::info(kTarget, "diagnostics_started",
            {{"component", component},
             {"version", ORLUME_APP_VERSION},
             {"commit", ORLUME_SOURCE_COMMIT},
             {"environment", ORLUME_ENVIRONMENT}});
}

}  // namespace orlume::diagnostics
