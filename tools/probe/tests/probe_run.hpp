#pragma once
// Runs the built orlume-probe with the given arguments (and standard input), as a person would
// from a shell, and keeps its exit status and standard output.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orlume::probe::test {

struct ProbeRun {
  int status = -1;
  std::string out;
};

inline std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline ProbeRun probe(const std::vector<std::string>& args, const std::string& input = "") {
  const auto dir =
      std::filesystem::temp_directory_path() / ("orlume-probe-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto stdin_file = dir / "stdin.json";
  std::ofstream(stdin_file) << input;
  std::string command = quoted(std::string(ORLUME_BINARY_DIR) + "/bin/orlume-probe");
  for (const auto& arg : args) command += " " + quoted(arg);
  command += " < " + quoted(stdin_file.string()) + " 2>/dev/null";
  ProbeRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace orlume::probe::test
