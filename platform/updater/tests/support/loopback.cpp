#include "orlume/platform/updater/testing/loopback.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace orlume::platform::updater::testing {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The first line the server prints: "port N".
int read_port(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  if (!line.starts_with("port ")) return 0;
  return std::atoi(line.c_str() + 5);
}

}  // namespace

LoopbackServer::LoopbackServer(fs::path root) : root_(std::move(root)) {
  int to_server[2];
  int from_server[2];
  if (pipe2(to_server, O_CLOEXEC) != 0) return;
  if (pipe2(from_server, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_server[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_server[1], STDOUT_FILENO);
  std::string script = std::string(ORLUME_SOURCE_DIR) + "/platform/updater/tests/support/loopback_server.py";
  std::string root_text = root_.string();
  std::vector<std::string> argv = {"python3", script, "--root", root_text, "--lifetime", "300"};
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_server[0]);
  close(from_server[1]);
  input_ = to_server[1];
  if (spawned != 0) {
    pid_ = -1;
  } else {
    port_ = read_port(from_server[0]);
  }
  close(from_server[0]);
}

LoopbackServer::~LoopbackServer() {
  if (input_ >= 0) close(input_);
  if (pid_ > 0) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LoopbackServer::requests() const {
  std::vector<std::string> lines;
  std::ifstream in(root_ / "requests.log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

KeyPair generate_key_pair(const fs::path& folder, std::string_view name) {
  KeyPair pair{folder / (std::string(name) + ".pub"), folder / (std::string(name) + ".key"), {}};
  if (!run("minisign -G -f -W -p " + quoted(pair.public_file) + " -s " + quoted(pair.secret_file)))
    return pair;
  pair.public_key = base64(read_file(pair.public_file));
  return pair;
}

std::string sign(const KeyPair& key, const fs::path& file, std::string_view trusted_comment, bool legacy) {
  fs::path signature = file.string() + ".minisig";
  std::string command = "minisign -S -s " + quoted(key.secret_file) + " -m " + quoted(file) + " -x " +
                        quoted(signature) + " -t " + quoted(std::string(trusted_comment));
  if (legacy) command += " -l";
  if (!run(command)) return {};
  return base64(read_file(signature));
}

bool pack(const fs::path& folder, const fs::path& archive) {
  return run("tar -czf " + quoted(archive) + " -C " + quoted(folder) + " .");
}

std::string publish_package(const fs::path& root, std::string_view name,
                            const std::vector<PackageFile>& files, const KeyPair& key,
                            std::string_view signed_version) {
  const fs::path tree = root / (std::string(name) + ".tree");
  for (const auto& file : files) {
    fs::create_directories((tree / file.path).parent_path());
    write_file(tree / file.path, file.content);
    if (file.executable) fs::permissions(tree / file.path, fs::perms::owner_exec, fs::perm_options::add);
  }
  const fs::path archive = root / std::string(name);
  if (!pack(tree, archive)) return {};
  return sign(key, archive,
              "timestamp:0 file:" + std::string(name) + " version:" + std::string(signed_version));
}

std::string base64(std::string_view bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

}  // namespace orlume::platform::updater::testing
