// Orlume: the desktop application.

#include <cstdio>
#include <utility>

#include "orlume/core/process.hpp"
#include "orlume/native/private_versions/argument_memory.hpp"
#include "orlume/native/startup/startup.hpp"

int main(int argc, char** argv) {
  (void)orlume::ignore_sigpipe();
  (void)orlume::keep_descriptors_from_children();
  // Read from argv before hide_invitation_tokens is handed the same array, so run works from this
  // earlier reading.
  orlume::native::LaunchArguments args(argv, argv + argc);
  orlume::native::private_versions::hide_invitation_tokens(argc, argv);
  auto ran = orlume::native::run(std::move(args));
  if (!ran) {
    std::fprintf(stderr, "Error: %s\n", ran.error().c_str());
    return 1;
  }
  // On success the exit status is the value run returned; a failure has already left with 1.
  return *ran;
}
