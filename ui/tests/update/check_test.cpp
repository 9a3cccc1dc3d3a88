// Update checks on the headless application against the loopback update server, with packages
// signed by the real minisign tool.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/log.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/builder.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/platform/updater/install.hpp"
#include "orlume/platform/updater/testing/loopback.hpp"
#include "orlume/testing/captured_log.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::update {
namespace {

namespace fs = std::filesystem;
namespace t = platform::updater::testing;
using namespace std::chrono_literals;

using orlume::testing::CapturedLog;

// A monotonic clock that moves 300 ms at each reading, so that every chunk is announced.
std::function<std::chrono::steady_clock::time_point()> hurried_clock() {
  // Held by pointer so that copies of the std::function share one time, which keeps moving
  // forward.
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  return [now] { return *now += 300ms; };
}

// extra is spliced in as raw JSON members, so a non-empty one brings its own trailing comma, as in
// "required":true,.
std::string manifest(std::string_view version, std::string url, std::string signature,
                     std::string_view extra = "") {
  return t::manifest({.version = std::string(version),
                      .url = std::move(url),
                      .signature = std::move(signature),
                      .extra = std::string(extra)});
}

// Pseudo-random bytes: they do not compress, so the package spans many chunks.
std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  // The fixed start value gives the same bytes in each run. The arithmetic wraps modulo 2^32 and
  // only the top byte is used, the low bits of such a generator being far less random: the first
  // step reaches 87628868, whose top byte is 5.
  std::uint32_t state = 12345;
  for (auto& byte : bytes) {
    state = state * 1664525 + 1013904223;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A test takes config, adjusts it if needed, calls start, publishes a package and runs a check;
// results are read from the journal, the offers slot, the server's request list and the captured
// log. start has to come before any check, since it creates the runtime and the application.
// publish only touches the server and may be repeated between checks.
class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The captured log is shared by the whole process, so lines left by an earlier test are
    // dropped first.
    CapturedLog::installed().take(kLogTarget);
    ASSERT_TRUE(server_.ready()) << t::kReleaseServerMissing;
  }
  void TearDown() override {
    if (runtime_) runtime_->stop();
  }

  Config config() {
    Config config;
    config.running_version = "1.0.14";
    config.public_key = key_.public_key;
    config.manifest_url = server_.url("/files/latest.json");
    config.local_data = data_.path() / "com.orlume.desktop";
    // Reads wall_now_ through this at each call, so a test moves the time by changing the field,
    // even after start.
    config.wall_clock = [this] { return wall_now_; };
    return config;
  }

  // Builds the headless application with this configuration; window "main" shows the page.
  void start(Config config) {
    // Calling start again replaces the runtime, the Updates with its slot and schedule, the
    // journal and the application, so a test can go through several rounds without carrying offers
    // or failures over.
    runtime_ = std::make_shared<async::Runtime>();
    runtime_->start();
    updates_ = std::make_shared<Updates>(std::move(config));
    platform::Builder builder;
    builder.manage(runtime_).manage(updates_);
    builder.setup([](const platform::App& app) {
      return app.create_window({.label = "main", .title = "Orlume Games", .url = "orlume://localhost/"});
    });
    auto owned = std::make_unique<platform::headless::Backend>();
    // The journal is fetched first because build takes the backend away.
    journal_ = owned->journal();
    auto built = std::move(builder).build(std::move(owned));
    ASSERT_TRUE(built);
    app_.emplace(*built);
  }

  // version goes into the manifest and signed_version into the signature, so differing values make
  // a package signed for another release. path selects how the server sends the package: /stream/
  // serves the download without a content length. The manifest comes last because it must carry
  // the signature.
  void publish(std::string_view version, std::string_view signed_version, std::string_view path = "/files/",
               std::string_view extra = "", std::size_t size = 64 * 1024) {
    auto signature = server_.publish({{"bin/app", noise(size), true}}, signed_version);
    ASSERT_FALSE(signature.empty());
    serve(manifest(version, server_.url(std::string(path) + "package.tar.gz"), signature, extra));
  }
  void serve(std::string_view text) { server_.serve(text); }

  // check hands back its outcome, while run_scheduled returns nothing; a failure there shows in
  // the offer, the log and failures().
  CheckResult run_check() { return runtime_->block_on(check(*app_)); }
  void run_scheduled(bool focused) { runtime_->block_on(scheduled(*app_, focused)); }

  // The payloads of "desktop-update" so far, read back as records (null: none).
  std::vector<std::optional<Available>> announcements() {
    std::vector<std::optional<Available>> found;
    for (const auto& event : journal_->all<platform::headless::entry::Event>()) {
      if (event.name != kEvent.name) continue;
      EXPECT_EQ(event.webview, "main");
      // A null payload says that nothing is offered; it is kept as an empty optional so that it
      // holds its place in the sending order.
      if (event.json == "null") {
        found.emplace_back();
        continue;
      }
      auto record = json::read_text<Available>(event.json);
      EXPECT_TRUE(record) << event.json;
      if (record) found.emplace_back(*record);
    }
    return found;
  }
  std::size_t package_requests() const {
    std::size_t count = 0;
    for (const auto& line : server_.requests()) count += line.find("package.tar.gz") != std::string::npos;
    return count;
  }
  std::uint32_t failures() {
    std::lock_guard lock(updates_->schedule_mutex);
    return updates_->schedule.failures;
  }
  std::uint64_t package_size() const { return fs::file_size(server_.root() / "package.tar.gz"); }

  orlume::testing::TempDir data_;
  t::ReleaseServer server_;
  const t::KeyPair& key_ = server_.key();
  std::chrono::system_clock::time_point wall_now_{std::chrono::hours(500'000)};
  std::shared_ptr<async::Runtime> runtime_;
  std::shared_ptr<Updates> updates_;
  std::shared_ptr<platform::headless::Journal> journal_;
  std::optional<platform::App> app_;
};

TEST_F(UpdateCheck, ANewerSignedPackageIsAnnouncedDownloadingThenReady) {
  start(config());
  publish("1.0.15", "1.0.15", "/files/", R"("highlights":[" Faster "],"required":true,)");
  run_scheduled(false);

  auto seen = announcements();
  // How many progress announcements appear depends on timing, so only the two ends are pinned and
  // those between must be downloading.
  ASSERT_GE(seen.size(), 2u);
  // At the first announcement no byte has arrived and the total is still unknown.
  Available first{"1.0.15", {"Faster"}, true, Phase::downloading, 0, std::nullopt};
  EXPECT_EQ(seen.front(), first);
  Available last{"1.0.15", {"Faster"}, true, Phase::ready, package_size(), package_size()};
  EXPECT_EQ(seen.back(), last);
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i]->phase, Phase::downloading);
  EXPECT_EQ(offered(*app_), last);
  EXPECT_EQ(CapturedLog::installed().take(kLogTarget),
            std::vector<std::string>{"INFO update_ready version=1.0.15"});
  EXPECT_EQ(failures(), 0u);
  EXPECT_FALSE(updates_->checking.load());
}

TEST_F(UpdateCheck, PackagesThatDoNotProveTheReleaseFailAndCountInTheBackOff) {
  orlume::testing::TempDir other_keys;
  auto stranger = t::generate_key_pair(other_keys.path(), "stranger");
  struct Case {
    const char* name;
    std::string signed_version;
    bool tamper;
    std::string key;
    std::string error;
  };
  // The running version is 1.0.14 and the manifest offers 1.0.15 in each case, so a signed 1.0.13
  // fails as not newer and 1.0.16, though newer, as not the version offered.
  const Case cases[] = {
      {"tampered package", "1.0.15", true, key_.public_key,
       "signature: the package signature does not verify"},
      {"wrong key", "1.0.15", false, stranger.public_key,
       "signature: the package was signed with another key"},
      {"older signed version", "1.0.13", false, key_.public_key,
       "signature: the signed version 1.0.13 is not newer than 1.0.14"},
      {"signature of another version", "1.0.16", false, key_.public_key,
       "signature: the package was signed for version 1.0.16, not 1.0.15"},
  };
  for (const auto& c : cases) {
    auto settings = config();
    settings.public_key = c.key;
    start(std::move(settings));
    publish("1.0.15", c.signed_version);
    if (c.tamper) {
      auto path = server_.root() / "package.tar.gz";
      auto bytes = t::read_file(path);
      // One flipped bit leaves the length as it was, so a size comparison would not notice it. The
      // signature was made before the change.
      bytes[bytes.size() / 2] ^= 1;
      t::write_file(path, bytes);
    }
    run_scheduled(false);

    auto seen = announcements();
    ASSERT_GE(seen.size(), 2u) << c.name;
    EXPECT_EQ(seen.front()->phase, Phase::downloading) << c.name;
    EXPECT_EQ(seen.back()->phase, Phase::failed) << c.name;
    EXPECT_EQ(offered(*app_)->phase, Phase::failed) << c.name;
    EXPECT_EQ(CapturedLog::installed().take(kLogTarget),
              std::vector<std::string>{"WARN update_check_failed error=" + c.error})
        << c.name;
    // Each case made a new Updates, so the count restarts and is 1 rather than growing to 4.
    EXPECT_EQ(failures(), 1u) << c.name;
    // Stopped here because the next start replaces the pointer, and TearDown reaches only the last
    // runtime.
    runtime_->stop();
  }
}

TEST_F(UpdateCheck, AFailedOfferIsDownloadedAgainByTheNextCheck) {
  start(config());
  publish("1.0.15", "1.0.16");
  EXPECT_FALSE(run_check());
  publish("1.0.15", "1.0.15");
  EXPECT_TRUE(run_check());
  EXPECT_EQ(package_requests(), 2u);
  EXPECT_EQ(offered(*app_)->phase, Phase::ready);
}

TEST_F(UpdateCheck, ADownloadWithoutContentLengthAnnouncesNoTotal) {
  auto settings = config();
  settings.monotonic_clock = hurried_clock();
  start(std::move(settings));
  publish("1.0.15", "1.0.15", "/stream/", "", 256 * 1024);
  ASSERT_TRUE(run_check());

  auto seen = announcements();
  ASSERT_GE(seen.size(), 4u) << "every chunk is announced with this clock";
  std::uint64_t received = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i]->total, std::nullopt);
    // Only progress must grow strictly; the closing ready announcement may repeat the byte count
    // of the last chunk.
    if (i > 0 && seen[i]->phase == Phase::downloading) {
      EXPECT_GT(seen[i]->received, received) << "each progress announcement follows new chunks";
    }
    received = seen[i]->received;
  }
  EXPECT_EQ(seen.back()->phase, Phase::ready);
  EXPECT_EQ(received, package_size());
}

TEST_F(UpdateCheck, FindingTheReadyVersionAgainDownloadsNothingAndOnlyReannouncesAChangedRequiredFlag) {
  start(config());
  publish("1.0.15", "1.0.15");
  ASSERT_TRUE(run_check());
  auto before = announcements().size();
  ASSERT_TRUE(run_check());
  EXPECT_EQ(announcements().size(), before);
  EXPECT_EQ(package_requests(), 1u);

  // The saved signature is encoded again for the manifest, so version, package and signature stay
  // equal and only required changes.
  auto signature = t::read_file(server_.root() / "package.tar.gz.minisig");
  serve(
      manifest("1.0.15", server_.url("/files/package.tar.gz"), t::base64(signature), R"("required":true,)"));
  ASSERT_TRUE(run_check());
  auto seen = announcements();
  ASSERT_EQ(seen.size(), before + 1);
  EXPECT_TRUE(seen.back()->required);
  EXPECT_EQ(seen.back()->phase, Phase::ready);
  EXPECT_EQ(package_requests(), 1u);
}

TEST_F(UpdateCheck, NoUpdateEmptiesTheSlotAndAnnouncesNull) {
  start(config());
  publish("1.0.15", "1.0.15");
  ASSERT_TRUE(run_check());
  // 1.0.14 is the running version, so this correctly signed release is no update and takes the
  // ready offer away.
  publish("1.0.14", "1.0.14");
  ASSERT_TRUE(run_check());
  EXPECT_EQ(announcements().back(), std::nullopt);
  EXPECT_EQ(offered(*app_), std::nullopt);
  std::lock_guard lock(updates_->offers_mutex);
  // One offer and one withdrawal bring the generation to 2; the download's progress in between
  // does not raise it.
  EXPECT_EQ(updates_->offers.generation(), 2u);
}

TEST_F(UpdateCheck, AnUnreadableManifestLeavesTheSlotAndSendsNothing) {
  start(config());
  publish("1.0.15", "1.0.15");
  ASSERT_TRUE(run_check());
  auto before = announcements().size();
  CapturedLog::installed().take(kLogTarget);
  for (const char* text :
       {"{", R"({"version":"1.0.16","platforms":{"macos-x86_64":{"url":"u","signature":"s"}}})"}) {
    serve(text);
    // A day is more than the throttle and the back-off ask for, so the second check runs despite
    // the first failure.
    wall_now_ += 24h;
    run_scheduled(false);
  }
  EXPECT_EQ(announcements().size(), before);
  EXPECT_EQ(offered(*app_)->phase, Phase::ready);
  EXPECT_EQ(failures(), 2u);
  auto lines = CapturedLog::installed().take(kLogTarget);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("WARN update_check_failed error=update manifest: "));
  EXPECT_EQ(lines[1],
            "WARN update_check_failed error=update manifest: no entry for the platform linux-x86_64");
}

TEST_F(UpdateCheck, ScheduledChecksFollowTheThrottle) {
  start(config());
  // Offering the running version keeps each check to one request, the manifest, so the request
  // count equals the number of checks.
  publish("1.0.14", "1.0.14");
  auto manifest_requests = [this] { return server_.requests().size(); };
  run_scheduled(false);
  EXPECT_EQ(manifest_requests(), 1u);
  // 59.9 s is refused, and the 0.1 s added next brings exactly 60 s, which is enough: the limit is
  // inclusive.
  wall_now_ += 59'900ms;
  run_scheduled(true);
  EXPECT_EQ(manifest_requests(), 1u) << "59.9 s after the last check a focus waits";
  wall_now_ += 100ms;
  run_scheduled(true);
  EXPECT_EQ(manifest_requests(), 2u);
  run_scheduled(false);
  EXPECT_EQ(manifest_requests(), 2u) << "the loop waits 900 s";
}

TEST_F(UpdateCheck, TheZeroVersionNeverChecks) {
  auto settings = config();
  settings.running_version = "0.0.0";
  start(std::move(settings));
  publish("1.0.15", "1.0.15");
  // The check counts as a success though nothing was asked of the server.
  EXPECT_TRUE(run_check());
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(UpdateCheck, AnEmptyKeyFailsClosedBeforeAnyRequest) {
  auto settings = config();
  settings.public_key = "";
  start(std::move(settings));
  publish("1.0.15", "1.0.15");
  auto outcome = run_check();
  ASSERT_FALSE(outcome);
  EXPECT_EQ(platform::updater::describe(outcome.error()), "signature: no update public key is set");
  // The key is looked at before the manifest is fetched, so neither a request nor an announcement
  // happens.
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(announcements().empty());
}

TEST_F(UpdateCheck, AReadyOfferInstallsOverTheTreeAndRelaunchesTheNewProgram) {
  start(config());
  // The script writes its version and first argument to the file named by its second, which is how
  // the test learns which program ran and with what.
  const auto program = "#!/bin/sh\necho \"1.0.15 $1\" > \"$2\"\n";
  auto signature = server_.publish({{"bin/app", program, true}}, "1.0.15");
  serve(manifest("1.0.15", server_.url("/files/package.tar.gz"), signature));
  ASSERT_TRUE(run_check());

  std::optional<Installing> taken;
  {
    std::lock_guard lock(updates_->offers_mutex);
    taken = updates_->offers.begin_install();
  }
  ASSERT_TRUE(taken);
  const auto tree = data_.path() / "Orlume Games.app";
  fs::create_directories(tree / "bin");
  t::write_file(tree / "bin" / "app", "#!/bin/sh\necho old > \"$2\"\n");
  auto installed = platform::updater::install(taken->bytes, tree);
  ASSERT_TRUE(installed) << platform::updater::describe(installed.error());

  const auto relaunched = data_.path() / "relaunched";
  // relaunch replaces the calling process when it succeeds, so it runs in a child. The exit code
  // 127 is reached only if it returned, and _exit leaves without running the exit handlers
  // inherited from the test process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)platform::updater::relaunch(tree / "bin" / "app", {"--after-update", relaunched.string()});
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(t::read_file(relaunched), "1.0.15 --after-update\n");
}

TEST_F(UpdateCheck, TheRelaunchMarkerIsAnEmptyFileInTheLocalDataFolder) {
  start(config());
  auto marker = mark_relaunch(*app_);
  ASSERT_TRUE(marker);
  EXPECT_EQ(*marker, data_.path() / "com.orlume.desktop" / "show-after-update");
  EXPECT_EQ(fs::file_size(*marker), 0u);
  // Non-empty content put in first shows that marking again truncates the file.
  t::write_file(*marker, "old");
  ASSERT_TRUE(mark_relaunch(*app_));
  EXPECT_EQ(fs::file_size(*marker), 0u);

  auto settings = config();
  // The parent of this folder is a regular file, so the folder cannot be created and no marker
  // path comes back.
  settings.local_data = data_.path() / "file" / "below";
  t::write_file(data_.path() / "file", "a file, not a folder");
  start(std::move(settings));
  EXPECT_EQ(mark_relaunch(*app_), std::nullopt);
}

}  // namespace
}  // namespace orlume::native::update
