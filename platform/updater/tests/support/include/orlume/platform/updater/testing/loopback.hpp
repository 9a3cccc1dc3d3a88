#pragma once
// Test support for the update facility: the loopback HTTP server (a real process on 127.0.0.1
// serving one folder), minisign key pairs and signatures made with the real `minisign` tool,
// and packages made with `tar`.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform::updater::testing {

// Folders and files come from the tests' shared support.
using TempFolder = ::orlume::testing::TempDir;
using ::orlume::testing::read_file;
using ::orlume::testing::write_file;

class LoopbackServer {
 public:
  // Starts the server on `root`; port() is 0 when it could not start.
  explicit LoopbackServer(std::filesystem::path root);
  // Closes the server's standard input, which ends it, and waits for it.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  [[nodiscard]] std::string url(std::string_view path) const;
  // The requests so far, one "PATH\tACCEPT\tUSER-AGENT" line each.
  [[nodiscard]] std::vector<std::string> requests() const;

 private:
  std::filesystem::path root_;
  pid_t pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

// Runs a command line through /bin/sh; true when it exits with 0.
bool run(const std::string& command);

struct KeyPair {
  std::filesystem::path public_file;
  std::filesystem::path secret_file;
  // The public key block as Base64, the form the updater settings hold.
  std::string public_key;
};

// A key pair without a password, made by `minisign -G`.
KeyPair generate_key_pair(const std::filesystem::path& folder, std::string_view name);

// The Base64 of the ".minisig" file `minisign -S` writes for `file` with that trusted comment (the
// form manifests carry); empty when signing failed. `legacy` signs without prehashing.
std::string sign(const KeyPair& key, const std::filesystem::path& file, std::string_view trusted_comment,
                 bool legacy = false);

// A .tar.gz of the folder's contents (paths relative to it).
bool pack(const std::filesystem::path& folder, const std::filesystem::path& archive);

struct PackageFile {
  std::string path;
  std::string content;
  bool executable = false;
};

// Packs `files` into `root`/`name` (a .tar.gz) and signs it with the trusted comment
// "timestamp:0 file:NAME version:SIGNED_VERSION"; the signature text, empty on failure.
std::string publish_package(const std::filesystem::path& root, std::string_view name,
                            const std::vector<PackageFile>& files, const KeyPair& key,
                            std::string_view signed_version);

// Standard Base64 of bytes.
std::string base64(std::string_view bytes);

}  // namespace orlume::platform::updater::testing
