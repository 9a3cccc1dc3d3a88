// A stand-in for the checkout presenter, placed in a staged bundle by the tests. What it does is
// named by the file "behaviour" in its page folder (its first argument):
//   ready        says "ready", then appends every line it reads to "received" in the page folder
//   silent       reads and never writes
//   exit         ends at once
//   garbage      writes a line that is not JSON
//   line N       says "ready" padded to a line of N bytes with its line feed, then reads
//   deaf         says "ready" and never reads
//   fds          writes the names of its open descriptors above 2 to "fds", then reads
// Started with --list-fds PATH it only writes its own open descriptors above 2 to PATH.

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void say(const std::string& line) {
  const std::string bytes = line + "\n";
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
    if (written <= 0) std::exit(1);
    at += static_cast<std::size_t>(written);
  }
}

void list_fds(const std::string& path) {
  std::ofstream out(path);
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return;
  const int own = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd > 2 && fd != own) out << fd << "\n";
  }
  ::closedir(folder);
}

void echo_into(const std::string& path) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::ofstream out(path, std::ios::app);
    out << line << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--list-fds") == 0) {
    list_fds(argv[2]);
    return 0;
  }
  if (argc != 3) return 2;
  const std::string folder = argv[1];
  std::ifstream named(folder + "/behaviour");
  std::string behaviour;
  named >> behaviour;
  const std::string received = folder + "/received";
  if (behaviour == "exit") return 0;
  if (behaviour == "garbage") say("this is not json");
  if (behaviour == "ready" || behaviour == "deaf") say(R"({"kind":"ready"})");
  if (behaviour == "line") {
    std::size_t length = 0;
    named >> length;
    const std::string head = R"({"kind":"ready","pad":")";
    say(head + std::string(length - head.size() - 3, 'x') + "\"}");
  }
  if (behaviour == "fds") {
    named.close();
    list_fds(folder + "/fds");
    say(R"({"kind":"ready"})");
  }
  if (behaviour == "deaf") {
    for (;;) ::pause();
  }
  echo_into(received);
  return 0;
}
