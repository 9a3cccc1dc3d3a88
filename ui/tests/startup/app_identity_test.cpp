// The framework's app commands as the application wires them: the page of "main" reads the
// product's name, version and identifier; no other web view may.

#include "orlume/native/startup/app_identity.hpp"

#include <gtest/gtest.h>

#include "orlume/context/context.hpp"
#include "orlume/context/product.hpp"
#include "orlume/testing/headless_application.hpp"

namespace orlume::native {
namespace {

// Both routes to the identity must agree: the one derived from a freshly built context and the
// compiled one. The empty asset table shows that the identity does not depend on bundled files.
TEST(AppIdentity, ComesFromTheBuiltContextsPackageAndConfiguration) {
  auto built = context::build_context(context::AssetTable{});
  ASSERT_TRUE(built.has_value());
  const platform::AppInfo expected{
      .name = "Orlume Games", .version = "1.0.14", .identifier = "games.orlume.desktop"};
  EXPECT_EQ(app_identity(built->config, built->package_info), expected);
  ASSERT_TRUE(compiled_app_identity().has_value());
  EXPECT_EQ(*compiled_app_identity(), expected);
}

// The package supplies name and version, the configuration the identifier. Changing the identifier
// in the configuration alone is therefore enough to see it in the result.
TEST(AppIdentity, TheVersionIsThePackagesParsedVersionWrittenBack) {
  auto config = context::build_configuration();
  ASSERT_TRUE(config.has_value());
  // The parts are joined as major.minor.patch, then "-" and `pre`, then "+" and `build`, which
  // gives 2.0.1-rc.1+7.
  context::PackageInfo package{.name = "Orlume Games",
                               .version = {.major = 2, .minor = 0, .patch = 1, .pre = "rc.1", .build = "7"},
                               .authors = "",
                               .description = "",
                               .package_name = "orlume-desktop-ui"};
  config->identifier = std::string(context::product::kStagingBundleIdentifier);
  const auto identity = app_identity(*config, package);
  EXPECT_EQ(identity.version, "2.0.1-rc.1+7");
  EXPECT_EQ(identity.identifier, "games.orlume.desktop.staging");
}

TEST(AppIdentity, OnlyTheMainPageMayReadIt) {
  test::HeadlessApplication fixture;
  ASSERT_TRUE(fixture.app.has_value());
  const std::string page(context::product::kMainPageUrl);
  // These web views sit inside the "main" window and load the main page's own URL, so only their
  // label differs from the permitted one. Their refusal shows that neither the window nor the URL
  // is enough.
  for (const char* label : {"purchase-7", "sparks-checkout"}) {
    ASSERT_TRUE(
        fixture.app->create_webview({.label = label, .window_label = "main", .url = page}).has_value());
  }
  // A separate window on a remote page covers the remaining combination, where label, window and
  // origin all differ from main's.
  ASSERT_TRUE(fixture.app->create_window({.label = "web-game-3", .url = "https://lantern.play.orlume.games/"})
                  .has_value());
  struct Case {
    const char* webview;
    const char* command;
    bool ok;
    std::string json;
  } cases[] = {
      {"main", "plugin:app|name", true, R"("Orlume Games")"},
      {"main", "plugin:app|version", true, R"("1.0.14")"},
      {"main", "plugin:app|identifier", true, R"("games.orlume.desktop")"},
      {"purchase-7", "plugin:app|version", false, R"("Command plugin:app|version not allowed by ACL")"},
      {"purchase-7", "plugin:app|name", false, R"("Command plugin:app|name not allowed by ACL")"},
      {"sparks-checkout", "plugin:app|identifier", false,
       R"("Command plugin:app|identifier not allowed by ACL")"},
      {"web-game-3", "plugin:app|name", false, R"("Command plugin:app|name not allowed by ACL")"},
  };
  for (const auto& c : cases) {
    const auto answer = fixture.call(c.command, "{}", c.webview);
    EXPECT_EQ(answer.ok, c.ok) << c.webview << " " << c.command;
    // Answers are JSON text, so the expected strings carry their own quotes, for a refusal as well
    // as for a value.
    EXPECT_EQ(answer.json, c.json) << c.webview << " " << c.command;
  }
}

// The reverse of the label test: the web view is still "main", but it has moved to an outside
// page. Permission thus depends on the page loaded at the time of the call, not on the label
// alone.
TEST(AppIdentity, TheMainPageIsRefusedOffTheAssetOrigin) {
  test::HeadlessApplication fixture;
  ASSERT_TRUE(fixture.app.has_value());
  fixture.backend->load_page("main", "https://orlume.games/");
  EXPECT_EQ(fixture.call("plugin:app|name").json, R"("Command plugin:app|name not allowed by ACL")");
}

}  // namespace
}  // namespace orlume::native
