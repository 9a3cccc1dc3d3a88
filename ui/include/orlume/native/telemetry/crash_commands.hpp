#pragma once
// The page's crash reports, and the application's crash-report set-up.

#include <string>

#include "orlume/crash/crash.hpp"

namespace orlume::native {

// Hands the page's envelope to crash reporting. A refused one is logged as "crash_report_rejected"
// with its reason; the page is answered null whatever happens.
void desktop_report_error(std::string envelope);

// The application's crash set-up: the endpoint setting, this build's version and commit, the
// page's origin, and the "crash-reports" folder of the control directory for native crashes.
crash::Config crash_config(std::string dsn);
// The same with the endpoint of the built-in settings.
crash::Config crash_config();

}  // namespace orlume::native
