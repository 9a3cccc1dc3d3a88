#pragma once
// A small application on the headless backend for the framework's tests: window "main" showing
// the local page, every command allowed unless the test narrows the permission hook.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orlume/platform/builder.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::platform::test {

inline constexpr const char* kPage = "app://localhost/index.html";

struct HeadlessApp {
  headless::Backend* backend = nullptr;
  std::shared_ptr<headless::Journal> journal;
  std::optional<App> app;

  explicit HeadlessApp(Builder builder, bool with_main = true) {
    auto owned = std::make_unique<headless::Backend>();
    backend = owned.get();
    journal = owned->journal();
    auto built = std::move(builder).build(std::move(owned));
    EXPECT_TRUE(built.has_value());
    if (!built) return;
    app.emplace(*built);
    if (with_main) {
      EXPECT_TRUE(app->create_window(WindowSpec{.label = "main", .title = "Main", .url = kPage}).has_value());
    }
  }

  // Calls a command from a web view and runs the main thread until it is answered; an empty error
  // when no answer came.
  headless::entry::Answer call(std::string webview, std::string command, std::string args = "{}") {
    return orlume::testing::call_and_wait(*backend, std::move(webview), std::move(command), std::move(args))
        .value_or(headless::entry::Answer{});
  }
};

inline Builder allow_all(Builder builder) {
  builder.permission_check([](const Caller&, std::string_view) { return true; });
  return builder;
}

}  // namespace orlume::platform::test
