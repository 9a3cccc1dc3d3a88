// Orlume: the desktop application.

#include <cstdio>

#include "orlume/core/process.hpp"
#include "orlume/native/startup/startup.hpp"

int main(int argc, char** argv) {
  (void)orlume::ignore_sigpipe();
  auto ran = orlume::native::run(orlume::native::LaunchArguments(argv, argv + argc));
  if (!ran) {
    std::fprintf(stderr, "Error: %s\n", ran.error().c_str());
    return 1;
  }
  return *ran;
}
