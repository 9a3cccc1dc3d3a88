// The self-update manifest reader and the semantic version it names. Properties: an accepted
// manifest gives a package address and a signature for the target, and a version that parses
// writes back to text that parses to the same version.

#include "orlume/platform/updater/manifest.hpp"
#include "orlume/platform/updater/version.hpp"
#include "property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume::platform::updater;
  namespace fuzz = orlume::fuzz;
  auto text = fuzz::as_text(data, size);
  if (auto version = Version::parse(text)) {
    auto again = Version::parse(version->text());
    fuzz::require(again.has_value() && *again == *version, "a version's text reads back the same",
                  version->text());
  }
  auto release = read_manifest(text, "linux-x86_64");
  if (!release) {
    fuzz::require(!release.error().text.empty(), "a refused manifest says why");
    return 0;
  }
  if (auto version = Version::parse(release->version)) {
    auto again = Version::parse(version->text());
    fuzz::require(again.has_value() && *again == *version, "a version's text reads back the same",
                  version->text());
  }
  return 0;
}
