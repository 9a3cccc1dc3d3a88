/*
 * Runs the probe to its end and hands back its status and output, or starts a daemon that the
 * caller keeps, and tells whether a daemon accepts connections on its control socket. Each
 * complete probe run has a temporary home folder, which also holds the output files until they are
 * read.
 */
#include "orlume/testing/programs.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::testing {

Process start_probe(const std::vector<std::string>& args, const std::filesystem::path& output,
                    const ProbeOptions& options, const std::filesystem::path& errors) {
  return Process(options.program, args,
                 ProcessOptions{.environment = options.environment,
                                .output = output,
                                .errors = errors.empty() ? std::filesystem::path("/dev/null") : errors});
}

ProbeRun probe(const std::vector<std::string>& args, const ProbeOptions& options) {
  const TempDir folder;
  ProbeOptions own = options;
  // These go in front because a later override of the same name wins, so a HOME from the caller
  // replaces this one.
  own.environment.insert(own.environment.begin(), {{"XDG_DATA_HOME", (folder.path() / "data").string()},
                                                   {"HOME", folder.path().string()}});
  const auto output = folder.path() / "out";
  const auto errors = folder.path() / "errors";
  ProbeRun run;
  {
    Process process = start_probe(args, output, own, errors);
    process.send(options.input);
    // Closed before the wait, or a program that reads its input to the end would never exit.
    process.close_input();
    run.status = process.wait();
  }
  // Both files must be read before `folder` goes out of scope and removes them.
  run.out = read_file(output);
  run.errors = read_file(errors);
  return run;
}

ProbeRun probe(const std::vector<std::string>& args, std::string input) {
  ProbeOptions options;
  options.input = std::move(input);
  return probe(args, options);
}

Process stand_in_daemon(const std::vector<std::string>& arguments, const ProcessOptions& options) {
  return Process(built_program("orlume-desktop-daemon"), arguments, options);
}

bool daemon_listens(const std::filesystem::path& control_directory) {
  const std::string path = (control_directory / "control.sock").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Leaves room for the closing zero: of the 108 bytes on Linux, a path may use 107.
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting proves more than the file's presence, as a socket file can outlive its daemon.
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

bool daemon_listens_within(const std::filesystem::path& control_directory, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!daemon_listens(control_directory)) {
    // The time is checked after an attempt, so even a limit of 0 tries once.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace orlume::testing
