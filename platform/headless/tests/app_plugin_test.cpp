// The framework's app plugin: the program's name, version and identifier, behind the permission
// check and ahead of the application's command handler.

#include <gtest/gtest.h>

#include "headless_app.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform {
namespace {

// The non-ASCII letter and the pre-release suffix would show any escaping or trimming on the way
// to the page.
const AppInfo kInfo{.name = "Tëst Games", .version = "2.3.4-beta.1", .identifier = "example.test.app"};

// Grants every command to "main" and nothing to anyone else; the handler takes "plugin:app|echo".
Builder identified_app(std::optional<AppInfo> info, std::vector<std::string>* handled) {
  Builder builder;
  builder.permission_check([](const Caller& caller, std::string_view) { return caller.webview == "main"; });
  builder.invoke_handler([handled](Invocation& call) {
    // Recorded before the name is looked at, so the list also holds commands the handler then
    // declines.
    handled->push_back(call.command);
    // Returning false declines the command, and the page is then told that it was not found.
    if (call.command != "plugin:app|echo") return false;
    // The reply body is JSON text, so the inner quotes belong to the answer.
    call.reply.ok(R"("from the handler")");
    return true;
  });
  if (info) builder.app_info(*info);
  return builder;
}

TEST(AppPlugin, AnswersTheProgramsIdentityAsJsonStrings) {
  std::vector<std::string> handled;
  test::HeadlessApp fixture(identified_app(kInfo, &handled));
  // This web view sits in window "main" but has its own label. The permission check compares the
  // web view's label, so it is refused in spite of its window.
  ASSERT_TRUE(fixture.app->create_webview({.label = "purchase-1", .window_label = "main", .url = test::kPage})
                  .has_value());
  struct Case {
    const char* webview;
    const char* command;
    const char* args;
    bool ok;
    const char* json;
    const char* why;
  } cases[] = {
      {"main", "plugin:app|name", "{}", true, R"("Tëst Games")", "the name, non-ASCII kept raw"},
      {"main", "plugin:app|version", "{}", true, R"("2.3.4-beta.1")", "the version text"},
      {"main", "plugin:app|identifier", "{}", true, R"("example.test.app")", "the identifier"},
      {"main", "plugin:app|name", R"({"extra":1})", true, R"("Tëst Games")", "arguments are not read"},
      {"main", "plugin:app|echo", "{}", true, R"("from the handler")",
       "other app commands reach the handler"},
      {"main", "plugin:app|Name", "{}", false, R"("Command plugin:app|Name not found")",
       "names match exactly"},
      {"main", "plugin:app|version ", "{}", false, R"("Command plugin:app|version  not found")",
       "a trailing blank is another name"},
      {"purchase-1", "plugin:app|version", "{}", false, R"("Command plugin:app|version not allowed by ACL")",
       "the permission check comes first"},
  };
  for (const auto& c : cases) {
    const auto answer = fixture.call(c.webview, c.command, c.args);
    EXPECT_EQ(answer.ok, c.ok) << c.why;
    EXPECT_EQ(answer.json, c.json) << c.why;
  }
  // The plugin's own commands never reach the application's handler.
  EXPECT_EQ(handled, (std::vector<std::string>{"plugin:app|echo", "plugin:app|Name", "plugin:app|version "}));
}

// With no identity set, the plugin leaves its three names to the application's handler, which
// records and declines each one. That gives both the error text and the count of three.
TEST(AppPlugin, WithoutAnIdentityItsCommandsAreNotFound) {
  std::vector<std::string> handled;
  test::HeadlessApp fixture(identified_app(std::nullopt, &handled));
  for (const char* command : {"plugin:app|name", "plugin:app|version", "plugin:app|identifier"}) {
    const auto answer = fixture.call("main", command);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.json, "\"Command " + std::string(command) + " not found\"");
  }
  EXPECT_EQ(handled.size(), 3u);
}

TEST(AppPlugin, AnIdentityThatIsNotUtf8IsAnsweredWithTheWritersError) {
  std::vector<std::string> handled;
  // The byte 0xff cannot occur in UTF-8. The blank after it also ends the hex escape, which would
  // otherwise go on through any hex digits that followed.
  test::HeadlessApp fixture(
      identified_app(AppInfo{.name = "bad \xff name", .version = "1.0.0", .identifier = "x.y"}, &handled));
  const auto answer = fixture.call("main", "plugin:app|name");
  EXPECT_FALSE(answer.ok);
  // Looks only for the encoding's name, so the rest of the error's wording may change.
  EXPECT_NE(answer.json.find("UTF-8"), std::string::npos) << answer.json;
  // The bad name spoils only its own answer: the application was still built, and the version is
  // answered as usual.
  EXPECT_EQ(fixture.call("main", "plugin:app|version").json, R"("1.0.0")");
}

}  // namespace
}  // namespace orlume::platform
