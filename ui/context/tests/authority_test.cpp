/*
 * Checks which commands a page may call. The compiled-in capabilities and manifests are resolved
 * into one shared Authority, whose counts are pinned first and whose answers are then asked for by
 * webview label, page URL and command. A grant needs all three to fit, so the cases change one at
 * a time. Further tests resolve faulty capabilities of their own and expect a refusal, or the end
 * of the process where start-up depends on the result.
 */
#include "orlume/context/authority.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "orlume/context/capabilities.hpp"
#include "orlume/context/context.hpp"
#include "orlume/demo_website.hpp"

namespace orlume::context {
namespace {

const std::string kMain(product::kMainPageUrl);
// The page the purchase webviews are tested with; it shares the asset origin with the main page,
// so the label has to tell them apart.
const std::string kCheckoutUrl = std::string(product::kAssetOrigin) + "/checkout.html";
const std::string kGame = "https://jam." + std::string(product::kWebGameDomain) + "/g/42/";
// A demo build also lets the stand-in website's demo game pages control their window.
const std::size_t kDemoGamePages = orlume::demo_website::website() ? 1 : 0;

// Resolved once, on first use, and shared by the tests. If that fails, the expectation records the
// error and an authority without capabilities takes its place, so later tests fail on their own
// checks instead of reading a missing value.
const Authority& authority() {
  static const Authority resolved = [] {
    auto built = Authority::resolve(capabilities(), manifests());
    EXPECT_TRUE(built.has_value()) << (built ? "" : built.error().text);
    return built ? std::move(*built) : *Authority::resolve({}, {});
  }();
  return resolved;
}

// The same label fills the first two fields, so no case here tells those two apart.
platform::Caller caller(std::string webview, std::string url) {
  return platform::Caller{webview, webview, std::move(url), 1};
}

TEST(Capabilities, ManifestHoldsAnAllowAndADenyPermissionPerCommand) {
  const auto all = manifests();
  const auto& application = all.at(std::string(kApplicationManifest));
  // Each command yields an allow and a deny permission, so 70 commands make the 140 below. A new
  // command moves both numbers.
  EXPECT_EQ(ipc_commands().size(), 70u);
  EXPECT_EQ(application.size(), 140u);
  EXPECT_EQ(application.at("allow-desktop-catalog").allow, std::vector<std::string>{"desktop_catalog"});
  EXPECT_TRUE(application.at("allow-desktop-catalog").deny.empty());
  EXPECT_EQ(application.at("deny-desktop-web-game-window").deny,
            std::vector<std::string>{"desktop_web_game_window"});
  EXPECT_EQ(application.at("allow-desktop-analytics-preference").allow,
            std::vector<std::string>{"desktop_analytics_preference"});
  // The framework manifests model the commands our framework offers pages: 12, two permissions each.
  std::size_t framework = 0;
  for (const auto& [name, manifest] : all) {
    if (name != kApplicationManifest) framework += manifest.size();
  }
  EXPECT_EQ(framework, 24u);
  EXPECT_TRUE(std::ranges::is_sorted(ipc_commands()));
}

TEST(Capabilities, GrantTheMainPageEveryCommandButTwo) {
  const auto granted = capabilities();
  ASSERT_EQ(granted.size(), 3u);
  EXPECT_EQ(granted[0].identifier, "desktop-window");
  EXPECT_EQ(granted[0].permissions.size(), 80u);  // 68 application commands and 12 framework ones
  EXPECT_EQ(granted[1].permissions,
            (std::vector<std::string>{"allow-desktop-purchase-message", "core:event:allow-listen",
                                      "core:event:allow-unlisten"}));
  EXPECT_EQ(granted[2].remote.size(), 4u + kDemoGamePages);
  for (const auto& capability : granted) {
    // No capability names a window, so the grants rest on webview labels.
    EXPECT_TRUE(capability.windows.empty());
    for (const auto& permission : capability.permissions) {
      EXPECT_FALSE(permission.starts_with("deny-"));
    }
  }
}

TEST(Authority, ResolvesToEightyTwoCommandsInEightySevenEntries) {
  EXPECT_EQ(authority().allowed().size(), 82u);
  // The first capability gives 80 entries, the purchase one 3, and the web-game one 4, a single
  // command once for each remote URL: 87. Listen and unlisten are granted twice, so the distinct
  // commands are 80 + 2 = 82.
  EXPECT_EQ(authority().allowed_entries(), 87u + kDemoGamePages);
  EXPECT_TRUE(authority().denied().empty());
  // Permissions are counted once per capability that lists them: 80 + 3 + 1.
  EXPECT_EQ(authority().parsed().permissions, 84u);
  EXPECT_EQ(authority().parsed().label_patterns, 87u + kDemoGamePages);
  EXPECT_EQ(authority().parsed().url_patterns, 4u + kDemoGamePages);
  EXPECT_EQ(authority().allowed().at("desktop_web_game_window").size(), 4u + kDemoGamePages);
  const auto& listen = authority().allowed().at("plugin:event|listen");
  ASSERT_EQ(listen.size(), 2u);
  // Entries of one command stay separate and follow the order of the capabilities, so each keeps
  // its own labels.
  EXPECT_EQ(listen[0].webviews, std::vector<std::string>{"main"});
  EXPECT_EQ(listen[1].webviews, std::vector<std::string>{"purchase-*"});
}

TEST(Authority, ChecksLabelAndPageOfTheMoment) {
  // Two labels in front of the domain, to show that the subdomain wildcard spans more than one.
  const std::string staging_game = "https://x.staging." + std::string(product::kWebGameDomain) + "/gt/1";
  struct Case {
    const char* webview;
    std::string url;
    const char* command;
    bool allowed;
  } cases[] = {
      {"main", kMain, "desktop_catalog", true},
      {"main", kMain, "desktop_private_join", true},
      {"main", kMain, "desktop_purchase_message", false},
      {"main", kMain, "desktop_web_game_window", false},
      {"main", "https://evil.example/", "desktop_catalog", false},  // main navigated away
      {"main", kMain, "plugin:app|version", true},
      {"main", kMain, "plugin:window|start_dragging", true},
      {"main", kMain, "plugin:window|set_title", false},  // no permission names it
      {"main", kMain, "plugin:webview|create_webview_window", false},
      {"web-game-3", kMain, "desktop_catalog", false},
      {"web-game-3", kGame, "desktop_web_game_window", true},
      {"web-game-3", staging_game, "desktop_web_game_window", true},
      {"web-game-3", "https://elsewhere.example/g/1", "desktop_web_game_window", false},
      {"web-game-3", kMain, "desktop_web_game_window", false},  // no local origin
      {"web-game-3", kGame, "plugin:event|listen", false},
      {"purchase-", kCheckoutUrl, "desktop_purchase_message", true},
      {"purchase-7", kCheckoutUrl, "desktop_purchase_message", true},
      {"purchase-7", kCheckoutUrl, "plugin:event|listen", true},
      {"purchase-7", kCheckoutUrl, "desktop_connect", false},
      {"purchase-7", kCheckoutUrl, "plugin:app|version", false},
      {"purchase-7", kCheckoutUrl, "plugin:window|close", false},
      {"sparks-checkout", "https://pay.example/checkout", "desktop_catalog", false},
      {"sparks-checkout", kMain, "desktop_catalog", false},  // another label in "main"
      {"native-auth-challenge-1", kMain, "plugin:event|listen", false},
      {"main", kMain, "Desktop_catalog", false},
  };
  for (const auto& c : cases) {
    auto result = authority().check(caller(c.webview, c.url), c.command);
    EXPECT_EQ(result.has_value(), c.allowed) << c.webview << " " << c.url << " " << c.command;
    if (!result) {
      // The text is the same whether label, page or command was at fault, so a refusal does not
      // tell the page which one it was.
      EXPECT_EQ(result.error(), "Command " + std::string(c.command) + " not allowed by ACL");
    }
  }
}

TEST(Authority, AdmitsEveryApplicationCommandFromTheMainPageButTheTwoOthers) {
  // Walks the command list itself, so a command added without a grant to the main page fails here
  // by name.
  for (std::string_view command : ipc_commands()) {
    const bool expected = command != kPurchaseMessage && command != kWebGameWindow;
    EXPECT_EQ(authority().allows(caller("main", kMain), command), expected) << command;
  }
}

TEST(Authority, ThePaymentViewIsRefusedEveryCommand) {
  // Walks the resolved commands, which takes in the framework's as well as the application's. Each
  // is tried from the payment page and from the main page's URL, so the refusal has to come from
  // the label.
  for (const auto& [command, entries] : authority().allowed()) {
    EXPECT_FALSE(authority().allows(caller("sparks-checkout", "https://pay.example/checkout"), command))
        << command;
    EXPECT_FALSE(authority().allows(caller("sparks-checkout", kMain), command)) << command;
  }
}

TEST(Authority, GrantsTheBridgeOnlyToLabelsThatHoldACapability) {
  // "purchase-" counts because the star may stand for nothing, while "main-2" below fails because
  // "main" has no star.
  for (const char* label : {"main", "purchase-", "purchase-3", "web-game-12"}) {
    EXPECT_TRUE(authority().grants_label(label)) << label;
  }
  for (const char* label : {"sparks-checkout", "native-auth-challenge-1", "main-2", ""}) {
    EXPECT_FALSE(authority().grants_label(label)) << label;
  }
}

TEST(Authority, RefusesToResolveUnknownOrMalformedPermissions) {
  struct Case {
    const char* permission;
    const char* why;
  } cases[] = {
      {"allow-desktop-nothing", "no such command"},
      {"core:window:allow-set-title", "our framework offers pages no such command"},
      {"dialog:allow-open", "no such manifest"},
      {"Allow-desktop-catalog", "upper case"},
      {"allow-desktop-catalog-", "a trailing hyphen"},
      {"core::allow-close", "an empty component"},
      {"", "empty"},
  };
  for (const auto& c : cases) {
    // Label and locality are the same in each case, which leaves the permission as the reason for
    // the refusal.
    Capability capability{
        .identifier = "x", .webviews = {"main"}, .local = true, .permissions = {c.permission}};
    EXPECT_FALSE(Authority::resolve(std::vector{capability}, manifests()).has_value())
        << c.permission << ": " << c.why;
  }
}

TEST(Authority, ThatDoesNotResolveEndsStartUpWithItsMessage) {
  const Capability capability{
      .identifier = "x", .webviews = {"main"}, .local = true, .permissions = {"allow-desktop-nothing"}};
  // The statement runs in a child process, so its exit does not end the test run. The last
  // argument is a regular expression searched for in what the child writes to stderr.
  EXPECT_EXIT((void)authority_or_exit(Authority::resolve(std::vector{capability}, manifests())),
              ::testing::ExitedWithCode(kContextFailureStatus),
              "the generated context failed during creation: .*allow-desktop-nothing");
  EXPECT_NE(authority_or_exit(Authority::resolve(capabilities(), manifests())), nullptr)
      << "the compiled-in capabilities resolve";
}

TEST(Authority, RecognisesTheAssetOrigin) {
  struct Case {
    const char* url;
    bool local;
  } cases[] = {
      {"orlume://localhost/index.html", true},
      {"orlume://localhost", true},
      {"orlume://localhost/checkout.html?x#y", true},
      {"orlume://localhost.evil/", false},
      {"orlume://localhost:81/", false},
      {"https://localhost/", false},
      {"orlume://other/", false},
      {"not a url", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_local_page(c.url), c.local) << c.url;
}

}  // namespace
}  // namespace orlume::context
