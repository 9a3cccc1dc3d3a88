/*
 * Finds a newer release and downloads its package. Updater::build checks the settings up front;
 * check fetches a manifest, reads the target's release and compares versions; the resulting Update
 * carries a copy of the settings, so its download needs no Updater. Downloaded bytes are handed
 * out after verify_package has accepted them, and installing them is left to the caller.
 */
#include "orlume/platform/updater/updater.hpp"

#include "fetch.hpp"
#include "orlume/platform/updater/manifest.hpp"
#include "orlume/platform/updater/minisign.hpp"

namespace orlume::platform::updater {

namespace {

Error settings_error(std::string text) {
  return error(ErrorKind::Settings, std::move(text));
}
Error signature_error(std::string text) {
  return error(ErrorKind::Signature, std::move(text));
}

// Tries the endpoints in order and returns the first body that arrives. If none does, the last
// endpoint's error is reported. A body that later fails to parse does not lead to the next
// endpoint. The list must not be empty, or `last` would hold nothing; Updater::build sees to that.
UpdaterResult<std::string> fetch_manifest(const Settings& settings) {
  std::optional<Error> last;
  for (const auto& endpoint : settings.endpoints) {
    auto body = fetch(settings, {endpoint, "application/json", settings.max_manifest_bytes});
    if (body) return body;
    last = std::move(body.error());
  }
  return fail(std::move(*last));
}

// What the trusted comment states must be the offered release, and newer than what runs.
UpdaterResult<void> check_signed_version(const Update& update, std::string_view trusted_comment) {
  auto stated = minisign::trusted_field(trusted_comment, "version");
  if (stated.empty())
    return fail(signature_error("the signature does not state the version it was signed for"));
  auto signed_version = Version::parse(stated);
  auto current = Version::parse(update.current_version);
  if (!signed_version)
    return fail(signature_error("the signed version " + std::string(stated) + " is not a version"));
  // Tested against the signed text, so a manifest cannot present an old, validly signed package as
  // an upgrade. Equal precedence is refused too.
  if (!current || precedence(*signed_version, *current) <= 0) {
    return fail(signature_error("the signed version " + std::string(stated) + " is not newer than " +
                                update.current_version));
  }
  // An exact text comparison: "1.2.0+a" does not match an offered "1.2.0", although both have the
  // same precedence.
  if (stated != update.version) {
    return fail(signature_error("the package was signed for version " + std::string(stated) + ", not " +
                                update.version));
  }
  return {};
}

}  // namespace

UpdaterResult<Updater> Updater::build(Settings settings, std::string current_version) {
  if (settings.endpoints.empty()) return fail(settings_error("no update endpoint is set"));
  // The parsed key is dropped; this call makes a bad key fail at set-up instead of after a
  // download.
  ORLUME_TRY(minisign::parse_public_key(settings.public_key));
  auto current = Version::parse(current_version);
  if (!current) return fail(settings_error("the running version " + current_version + " is not a version"));
  return Updater(std::move(settings), std::move(current_version), std::move(*current));
}

UpdaterResult<std::optional<Update>> Updater::check() const {
  auto text = ORLUME_TRY(fetch_manifest(settings_));
  auto release = ORLUME_TRY(read_manifest(text, settings_.target));
  auto offered = Version::parse(release.version);
  if (!offered)
    return fail(error(ErrorKind::Manifest, "the version " + release.version + " is not a version"));
  // An empty optional means up to date, not failure. Build metadata does not count, so 1.2.0+2 is
  // not offered to a running 1.2.0+1.
  if (precedence(*offered, current_) <= 0) return std::optional<Update>();
  return std::optional<Update>(Update{std::move(release.version), current_text_, std::move(release.url),
                                      std::move(release.signature), std::move(release.manifest), settings_});
}

UpdaterResult<void> verify_package(const Update& update, std::string_view bytes) {
  auto key = ORLUME_TRY(minisign::parse_public_key(update.settings.public_key));
  auto signature = ORLUME_TRY(minisign::parse_signature(update.signature));
  auto trusted_comment = ORLUME_TRY(minisign::verify(key, signature, bytes));
  if (update.settings.require_signed_version) ORLUME_TRY(check_signed_version(update, trusted_comment));
  return {};
}

UpdaterResult<std::string> Update::download(const http::ChunkHook& on_chunk) const {
  // The hook sees chunks while they arrive, before the signature is checked, so it suits progress
  // display and not use of the content.
  auto bytes =
      ORLUME_TRY(fetch(settings, {url, "application/octet-stream", settings.max_package_bytes}, on_chunk));
  ORLUME_TRY(verify_package(*this, bytes));
  return bytes;
}

}  // namespace orlume::platform::updater
