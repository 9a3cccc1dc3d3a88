#pragma once
// Test support for the update facility: the tests' loopback HTTP server serving one folder,
// minisign key pairs and signatures made with the real `minisign` tool, and packages made with `tar`.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/loopback_http.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform::updater::testing {

// Folders and files come from the tests' shared support.
using TempFolder = ::orlume::testing::TempDir;
using ::orlume::testing::read_file;
using ::orlume::testing::ScopedVariable;
using ::orlume::testing::write_file;

// Serves the files of `root` on 127.0.0.1 until destroyed: /files/NAME with its Content-Length,
// /stream/NAME without one (the body ends when the connection closes), /status/CODE an empty answer.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::filesystem::path root);

  // 0 when it could not listen.
  [[nodiscard]] int port() const { return server_.port(); }
  // "http://127.0.0.1:PORT" + path.
  [[nodiscard]] std::string url(std::string_view path) const;
  // The requests so far, one "PATH\tACCEPT\tUSER-AGENT" line each.
  [[nodiscard]] std::vector<std::string> requests() const;

 private:
  std::filesystem::path root_;
  // Its record of requests is read under its own lock, also from const members.
  mutable ::orlume::testing::LoopbackHttpServer server_;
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

// What a release manifest offers: a version, and one platform's package with its signature.
struct Offer {
  std::string version;
  std::string url;
  std::string signature;
  // Top-level members written before "platforms", each followed by a comma (`"required":true,`).
  std::string extra{};
  std::string platform = "linux-x86_64";
};

// The manifest's text.
std::string manifest(const Offer& offer);

// A release server for update tests: the loopback server over a folder of its own, and a key pair
// made by minisign that signs what it publishes.
class ReleaseServer {
 public:
  ReleaseServer();

  // Whether it listens and its key pair was made.
  [[nodiscard]] bool ready() const { return server_.port() != 0 && !key_.public_key.empty(); }
  [[nodiscard]] const KeyPair& key() const { return key_; }
  // The folder it serves.
  [[nodiscard]] const std::filesystem::path& root() const { return root_.path(); }
  [[nodiscard]] std::string url(std::string_view path) const { return server_.url(path); }
  [[nodiscard]] std::string manifest_url() const { return url("/files/latest.json"); }
  [[nodiscard]] std::string package_url() const { return url("/files/package.tar.gz"); }
  // The requests so far, as LoopbackServer::requests.
  [[nodiscard]] std::vector<std::string> requests() const { return server_.requests(); }

  // Publishes `files` as package.tar.gz signed for `signed_version` by `signer` (by default its own
  // key); the signature text, empty on failure.
  std::string publish(const std::vector<PackageFile>& files, std::string_view signed_version,
                      const KeyPair* signer = nullptr);
  // Serves `text` as latest.json.
  void serve(std::string_view text);

 private:
  TempFolder keys_;
  TempFolder root_;
  LoopbackServer server_{root_.path()};
  KeyPair key_;
};

// Why a release server is not ready, for a failing set-up to say.
inline constexpr std::string_view kReleaseServerMissing =
    "the release server could not listen, or minisign is missing (scripts/setup installs it)";

}  // namespace orlume::platform::updater::testing
