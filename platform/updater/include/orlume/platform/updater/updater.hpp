#pragma once
// The signed self-update facility: asks the manifest endpoint whether a newer release exists, and
// downloads and verifies its package. Knows nothing of the application that uses it.
//
//   auto updater = ORLUME_TRY(Updater::build(settings, "1.0.14"));
//   auto update = ORLUME_TRY(updater.check());           // none: no newer release
//   auto bytes = ORLUME_TRY(update->download(on_chunk));  // verified against settings.public_key
//   ORLUME_TRY(install(bytes, install_tree));
//
// Every call blocks on the network: run it off the event loop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/http/client.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/platform/updater/error.hpp"
#include "orlume/platform/updater/version.hpp"

namespace orlume::platform::updater {

struct Settings {
  // The minisign public key, as the ".pub" text or its Base64; empty refuses every update.
  std::string public_key{};
  // Manifest addresses, asked in order until one answers.
  std::vector<std::string> endpoints{};
  http::Headers headers{};
  // The signature's trusted comment must carry "version:<the offered version>".
  bool require_signed_version = true;
  // The key under the manifest's "platforms".
  std::string target = "linux-x86_64";
  std::uint64_t max_manifest_bytes = 1ull << 20;
  std::uint64_t max_package_bytes = 1ull << 30;
  std::string user_agent = "orlume-platform-updater/1";
};

// A newer release the manifest offers.
struct Update {
  std::string version;          // as the manifest writes it
  std::string current_version;  // the running version as the updater read it
  std::string url;
  std::string signature;
  json::Value manifest;
  Settings settings;

  // Downloads the package and verifies it: signature, then (when required) the signed version,
  // which must equal `version` and be newer than the running one. The package bytes.
  [[nodiscard]] UpdaterResult<std::string> download(const http::ChunkHook& on_chunk = {}) const;
};

class Updater {
 public:
  // Refuses settings without endpoints or key, and a running version that is not semantic.
  static UpdaterResult<Updater> build(Settings settings, std::string current_version);

  // The offered release when it is newer than the running version, none otherwise.
  [[nodiscard]] UpdaterResult<std::optional<Update>> check() const;

 private:
  Updater(Settings settings, std::string current_version, Version current)
      : settings_(std::move(settings)),
        current_text_(std::move(current_version)),
        current_(std::move(current)) {}

  Settings settings_;
  std::string current_text_;
  Version current_;
};

// Checks the package bytes against the signature text as `download` does.
UpdaterResult<void> verify_package(const Update& update, std::string_view bytes);

}  // namespace orlume::platform::updater
