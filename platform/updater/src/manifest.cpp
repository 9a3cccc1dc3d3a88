/*
 * Turns the text of an update manifest into a Release for one platform target. The text is parsed
 * as JSON, its top level is read into optional members, and the package address and signature are
 * then picked from either a per-platform table or the top level itself. Failures come back as
 * Manifest errors. The version is passed on as text, and Updater::check decides whether it parses.
 */
#include "orlume/platform/updater/manifest.hpp"

#include <optional>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::platform::updater {

namespace {

struct ManifestHead {
  std::optional<std::string> version;
  std::optional<std::string> name;
  // Kept as raw JSON so that just the target's entry is decoded; a malformed entry for another
  // platform does not spoil the manifest.
  std::optional<json::Value> platforms;
  std::optional<std::string> url;
  std::optional<std::string> signature;
};

struct PlatformEntry {
  std::string url;
  std::string signature;
};

constexpr auto describe(json::tag<ManifestHead>) {
  return json::record<ManifestHead>(
      "ManifestHead", json::lenient, json::member("version", &ManifestHead::version, json::absent_as_null),
      json::member("name", &ManifestHead::name, json::absent_as_null),
      json::member("platforms", &ManifestHead::platforms, json::absent_as_null),
      json::member("url", &ManifestHead::url, json::absent_as_null),
      json::member("signature", &ManifestHead::signature, json::absent_as_null));
}

constexpr auto describe(json::tag<PlatformEntry>) {
  return json::record<PlatformEntry>("PlatformEntry", json::lenient, json::member("url", &PlatformEntry::url),
                                     json::member("signature", &PlatformEntry::signature));
}

Error unreadable(std::string text) {
  return error(ErrorKind::Manifest, std::move(text));
}

UpdaterResult<PlatformEntry> entry_for(const ManifestHead& head, std::string_view target) {
  // Once "platforms" is present it decides alone: a missing target is an error, even if the top
  // level also has "url" and "signature".
  if (head.platforms) {
    if (!head.platforms->is_object()) return fail(unreadable("\"platforms\" is not an object"));
    const json::Value* entry = head.platforms->find(target);
    if (entry == nullptr) return fail(unreadable("no entry for the platform " + std::string(target)));
    auto read = json::read<PlatformEntry>(*entry);
    if (!read) return fail(unreadable(std::string(target) + ": " + read.error().text));
    return std::move(*read);
  }
  if (!head.url || !head.signature) return fail(unreadable("no package address and signature"));
  return PlatformEntry{*head.url, *head.signature};
}

}  // namespace

UpdaterResult<Release> read_manifest(std::string_view text, std::string_view target) {
  auto value = json::parse(text);
  if (!value) return fail(unreadable(value.error().text));
  if (!value->is_object()) return fail(unreadable("the manifest is not an object"));
  auto head = json::read<ManifestHead>(*value);
  if (!head) return fail(unreadable(head.error().text));
  // "name" stands in for a missing "version", so {"name": "1.2.0"} offers 1.2.0.
  auto version = head->version ? head->version : head->name;
  if (!version) return fail(unreadable("missing field `version`"));
  auto entry = ORLUME_TRY(entry_for(*head, target));
  return Release{std::move(*version), std::move(entry.url), std::move(entry.signature), std::move(*value)};
}

}  // namespace orlume::platform::updater
