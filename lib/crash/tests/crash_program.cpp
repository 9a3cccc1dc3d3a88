// A program that sets up crash reporting as the application does and then crashes on purpose.
//   orlume-crash-test-program DSN REPORT_FOLDER start|segv|panic|webview|repeat-webview
// "start" only sets up (sending any report a crash left) and exits.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "orlume/crash/crash.hpp"

namespace {

// Kept out of line so the crash has a frame of its own.
[[gnu::noinline]] void write_through_null() {
  // An unmapped page, through a volatile pointer so the compiler keeps the store; not null, so
  // the undefined-behaviour checker lets it reach the processor and fault.
  static int* volatile nowhere = reinterpret_cast<int*>(0x10);
  *nowhere = 1;
}

[[gnu::noinline, noreturn]] void throw_with_personal_data() {
  const char* home = std::getenv("HOME");
  throw std::runtime_error(std::string("cannot open ") + (home != nullptr ? home : "") +
                           "/saves/slot1 for https://api.orlume.example/v1/session?token=s3cr3t#k (owner "
                           "ann.lee@example.com, copy in /home/alice/backup)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: orlume-crash-test-program DSN REPORT_FOLDER MODE\n";
    return 2;
  }
  const std::string mode = argv[3];
  orlume::crash::Config config{.dsn = argv[1],
                               .version = "1.0.14",
                               .commit = "0123456789abcdef0123456789abcdef01234567",
                               .page = {"orlume", "orlume.localhost"},
                               .report_folder = std::filesystem::path(argv[2])};
  auto guard = orlume::crash::init("app", config);
  if (!guard) {
    std::cerr << "crash reporting is off\n";
    return 3;
  }
  if (mode == "segv") write_through_null();
  if (mode == "panic") throw_with_personal_data();
  if (mode == "webview") orlume::crash::report_webview_failure("web_content_process_terminated");
  return 0;
}
