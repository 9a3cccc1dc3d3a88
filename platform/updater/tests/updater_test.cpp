// The facility end to end against the loopback server, with packages signed by minisign.

#include "orlume/platform/updater/updater.hpp"

#include <gtest/gtest.h>

#include "orlume/platform/updater/testing/loopback.hpp"

namespace orlume::platform::updater {
namespace {

namespace t = updater::testing;

// Adds a "notes" member that the updater does not need, so that a test can show the offered update
// still carries the whole manifest.
std::string manifest(std::string version, std::string url, std::string signature,
                     std::string platform = "linux-x86_64") {
  return t::manifest({.version = std::move(version),
                      .url = std::move(url),
                      .signature = std::move(signature),
                      .extra = R"("notes":"n",)",
                      .platform = std::move(platform)});
}

// Tests usually publish first and then call `check`, which runs a new updater against the served
// manifest as version 1.0.14 unless told otherwise. `publish` takes the offered and the signed
// version separately, so a test can make them disagree.
class LoopbackRelease : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.ready()) << t::kReleaseServerMissing; }

  // Publishes a package signed for `signed_version` and a manifest offering `version`.
  void publish(std::string_view version, std::string_view signed_version,
               const t::KeyPair* signer = nullptr) {
    // Kept in the fixture so that tests can compare it with the offered signature or put it into a
    // manifest of their own.
    signature_ = server_.publish({{"bin/app", "new", true}}, signed_version, signer);
    // A failed assertion leaves only `publish`. The calling test is marked as failed but goes on,
    // with the manifest not replaced.
    ASSERT_FALSE(signature_.empty());
    serve_manifest(manifest(std::string(version), server_.package_url(), signature_));
  }
  void serve_manifest(std::string_view text) { server_.serve(text); }

  // An empty argument stands for the server's own key, so a missing key cannot be tested through
  // this helper; the `UpdaterSettings` test builds its settings directly.
  Settings settings(std::string public_key = {}) const {
    return {.public_key = public_key.empty() ? key_.public_key : public_key,
            .endpoints = {server_.url("/files/latest.json")}};
  }
  // A refusal by `build` is returned in the same result as a failed check. The updater is a local
  // that ends with this call, so the returned `Update` has to work without it when tests later
  // call `download()`.
  UpdaterResult<std::optional<Update>> check(const Settings& settings, std::string running = "1.0.14") const {
    auto updater = ORLUME_TRY(Updater::build(settings, std::move(running)));
    return updater.check();
  }
  const std::filesystem::path& root() const { return server_.root(); }

  t::ReleaseServer server_;
  // Refers into `server_`, so it must be declared after it.
  const t::KeyPair& key_ = server_.key();
  std::string signature_;
};

TEST_F(LoopbackRelease, ANewerSignedReleaseIsOfferedAndItsPackageVerifies) {
  publish("1.0.15", "1.0.15");
  auto update = check(settings());
  ASSERT_TRUE(update) << describe(update.error());
  ASSERT_TRUE(update->has_value());
  EXPECT_EQ((*update)->version, "1.0.15");
  EXPECT_EQ((*update)->current_version, "1.0.14");
  EXPECT_EQ((*update)->url, server_.url("/files/package.tar.gz"));
  EXPECT_EQ((*update)->signature, signature_);
  ASSERT_NE((*update)->manifest.find("notes"), nullptr);

  auto bytes = (*update)->download();
  ASSERT_TRUE(bytes) << describe(bytes.error());
  EXPECT_EQ(*bytes, t::read_file(root() / "package.tar.gz"));
  // The check makes one request and the download one more, each asking for its own content type. A
  // third line here would mean that something was fetched twice.
  auto lines = server_.requests();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("/files/latest.json\tapplication/json\t"));
  EXPECT_TRUE(lines[1].starts_with("/files/package.tar.gz\tapplication/octet-stream\t"));
}

// No update is a successful result holding an empty optional, not an error. Against 1.0.14,
// "1.0.14+other-build" ranks equal because build metadata has no say in precedence, and
// "1.0.14-rc.1" ranks lower as a pre-release.
TEST_F(LoopbackRelease, NoUpdateWhenTheManifestIsNotNewer) {
  for (const char* version : {"1.0.14", "1.0.13", "1.0.14+other-build", "1.0.14-rc.1"}) {
    publish(version, version);
    auto update = check(settings());
    ASSERT_TRUE(update) << version << ": " << describe(update.error());
    EXPECT_FALSE(update->has_value()) << version;
  }
}

// The check succeeds in each of these cases, since it only reads the manifest. The proof is
// demanded at `download()`, which must give an error and no bytes.
TEST_F(LoopbackRelease, RefusesPackagesThatDoNotProveTheOfferedRelease) {
  t::TempFolder other_keys;
  auto stranger = t::generate_key_pair(other_keys.path(), "stranger");
  // `arrange` is run inside the loop and not while the table is built, because the cases share one
  // package file and one manifest, each replacing those of the case before.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string expected;
  };
  // The order of the version checks shows in the texts. With 1.0.15 offered and 1.0.13 signed, the
  // versions also differ, yet the error is that 1.0.13 is not newer than 1.0.14, so that test
  // comes first. A signed 1.0.16 passes it and is then refused for not being the offered 1.0.15.
  const Case cases[] = {
      {"tampered package",
       [&] {
         // The change comes after signing, so the manifest still carries the signature of the
         // untouched package.
         publish("1.0.15", "1.0.15");
         t::write_file(root() / "package.tar.gz", t::read_file(root() / "package.tar.gz") + "x");
       },
       "signature: the package signature does not verify"},
      {"signed with another key", [&] { publish("1.0.15", "1.0.15", &stranger); },
       "signature: the package was signed with another key"},
      {"older signed version", [&] { publish("1.0.15", "1.0.13"); },
       "signature: the signed version 1.0.13 is not newer than 1.0.14"},
      {"signature of another version", [&] { publish("1.0.15", "1.0.16"); },
       "signature: the package was signed for version 1.0.16, not 1.0.15"},
      {"no signed version",
       [&] {
         // `publish` always signs a version, so the package is signed again with a comment that
         // lacks one. The manifest must then be served again, as the first one holds the earlier
         // signature.
         publish("1.0.15", "1.0.15");
         signature_ = t::sign(key_, root() / "package.tar.gz", "timestamp:0 file:package.tar.gz");
         serve_manifest(manifest("1.0.15", server_.url("/files/package.tar.gz"), signature_));
       },
       "signature: the signature does not state the version it was signed for"},
  };
  for (const auto& c : cases) {
    c.arrange();
    auto update = check(settings());
    ASSERT_TRUE(update && update->has_value()) << c.name;
    auto bytes = (*update)->download();
    ASSERT_FALSE(bytes) << c.name;
    EXPECT_EQ(describe(bytes.error()), c.expected) << c.name;
  }
}

// The stranger's key is well formed, so building the updater and checking succeed. Nothing
// compares it with the signature until the package is downloaded.
TEST_F(LoopbackRelease, AWrongKeyInTheSettingsFailsTheDownload) {
  t::TempFolder other_keys;
  auto stranger = t::generate_key_pair(other_keys.path(), "stranger");
  publish("1.0.15", "1.0.15");
  auto update = check(settings(stranger.public_key));
  ASSERT_TRUE(update && update->has_value());
  auto bytes = (*update)->download();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().kind, ErrorKind::Signature);
}

TEST_F(LoopbackRelease, ManifestProblemsAreCheckErrors) {
  struct Case {
    std::string manifest;
    std::string expected;
  };
  // No package is published here, as these manifests are refused before their address is used; "u"
  // and "s" only fill the members. The first case gives just the prefix, because the rest of the
  // text describes the parse failure.
  const Case cases[] = {
      {"not json", "update manifest: "},
      {"[]", "update manifest: the manifest is not an object"},
      {manifest("1.0.15", "u", "s", "macos-x86_64"),
       "update manifest: no entry for the platform linux-x86_64"},
      {R"({"version":"1.0.15"})", "update manifest: no package address and signature"},
      {R"({"version":"one","url":"u","signature":"s"})", "update manifest: the version one is not a version"},
      {R"({"url":"u","signature":"s"})", "update manifest: missing field `version`"},
      {R"({"version":"1.0.15","platforms":{"linux-x86_64":{"url":"u"}}})",
       "update manifest: linux-x86_64: missing field `signature`"},
  };
  // Compared by prefix for the sake of the "not json" case. For the others the expected text is
  // written out in full.
  for (const auto& c : cases) {
    serve_manifest(c.manifest);
    auto update = check(settings());
    ASSERT_FALSE(update) << c.manifest;
    EXPECT_TRUE(describe(update.error()).starts_with(c.expected)) << describe(update.error());
  }
}

TEST_F(LoopbackRelease, ReadsTopLevelAddressesAndTheNameMember) {
  // Goes to the server directly, since the fixture's `publish` would also serve a manifest with
  // "version" and "platforms". This one has "name" in place of "version", and its address and
  // signature at the top level.
  signature_ = server_.publish({{"bin/app", "new", true}}, "2.0.0");
  serve_manifest(R"({"name":"2.0.0","url":")" + server_.url("/files/package.tar.gz") + R"(","signature":")" +
                 signature_ + R"("})");
  auto update = check(settings());
  ASSERT_TRUE(update && update->has_value());
  EXPECT_EQ((*update)->version, "2.0.0");
  EXPECT_TRUE((*update)->download());
}

// Nothing has been published, so the served folder has no latest.json. The status 404 appears in
// the text and also as the I/O kind `NotFound`.
TEST_F(LoopbackRelease, AMissingManifestIsANetworkError) {
  auto update = check(settings());
  ASSERT_FALSE(update);
  EXPECT_EQ(describe(update.error()), "network: the server answered with HTTP status 404");
  ASSERT_TRUE(update.error().io);
  EXPECT_EQ(update.error().io->kind, IoErrorKind::NotFound);
}

TEST_F(LoopbackRelease, TransferFailuresKeepTheIoFailureBeneathThem) {
  publish("1.0.15", "1.0.15");
  t::TempFolder gone_folder;
  // Declared outside the block because the address has to outlive its server. Once the block ends,
  // nothing listens on that port and connecting is refused.
  std::string gone_endpoint;
  {
    t::LoopbackServer gone(gone_folder.path());
    gone_endpoint = gone.url("/files/latest.json");
  }
  // Each case expects two kinds: the updater's own, and the I/O failure kept beneath it. For the
  // second, a cap of 10 bytes is certain to be passed, as the opening `{"version":` alone takes
  // 11.
  struct Case {
    const char* why;
    Settings settings;
    ErrorKind kind;
    IoErrorKind io;
  } cases[] = {
      {"nothing listens",
       {.public_key = key_.public_key, .endpoints = {gone_endpoint}},
       ErrorKind::Network,
       IoErrorKind::ConnectionRefused},
      {"a manifest over its cap",
       {.public_key = key_.public_key,
        .endpoints = {server_.url("/files/latest.json")},
        .max_manifest_bytes = 10},
       ErrorKind::TooLarge,
       IoErrorKind::FileTooLarge},
  };
  for (const auto& c : cases) {
    auto update = check(c.settings);
    ASSERT_FALSE(update) << c.why;
    EXPECT_EQ(update.error().kind, c.kind) << c.why << ": " << describe(update.error());
    ASSERT_TRUE(update.error().io) << c.why;
    EXPECT_EQ(update.error().io->kind, c.io) << c.why;
  }
}

// The check with default settings runs first, so it is `lines[0]`. Its user agent is not set here,
// so only the start of the line is compared. The second line is compared whole, which also shows
// that "text/plain" replaced the default and was not added to it.
TEST_F(LoopbackRelease, SendsTheDefaultAcceptOnlyWhenTheSettingsGiveNone) {
  publish("1.0.15", "1.0.15");
  auto own = settings();
  own.headers = {{"accept", "text/plain"}};
  own.user_agent = "test-agent/1";
  ASSERT_TRUE(check(settings()));
  ASSERT_TRUE(check(own));
  auto lines = server_.requests();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("/files/latest.json\tapplication/json\t")) << lines[0];
  EXPECT_EQ(lines[1], "/files/latest.json\ttext/plain\ttest-agent/1");
}

TEST(UpdaterSettings, FailClosedWithoutAKeyOrEndpointOrRunningVersion) {
  struct Case {
    Settings settings;
    std::string running;
    std::string expected;
  };
  // The second case shows the order of the checks: "AAAA" is no usable key, yet the missing
  // endpoint is what gets reported. With an endpoint set, the same text is refused as a key. It is
  // valid Base64, so the error concerns its content and not its encoding.
  const Case cases[] = {
      {{.public_key = "", .endpoints = {"http://127.0.0.1:1/"}},
       "1.0.14",
       "signature: no update public key is set"},
      {{.public_key = "AAAA", .endpoints = {}}, "1.0.14", "updater settings: no update endpoint is set"},
      {{.public_key = "AAAA", .endpoints = {"http://127.0.0.1:1/"}},
       "1.0.14",
       "signature: the public key is not a minisign public key"},
  };
  // The errors come from `build` itself, so with such settings there is no updater on which a
  // check could be started.
  for (const auto& c : cases) {
    auto updater = Updater::build(c.settings, c.running);
    ASSERT_FALSE(updater) << c.expected;
    EXPECT_EQ(describe(updater.error()), c.expected);
  }
}

}  // namespace
}  // namespace orlume::platform::updater
