#pragma once
// The application's real wiring on the headless backend, with calls made as a page would.

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlume/native/startup/application.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::native::test {

struct HeadlessApplication {
  ApplicationState state;
  platform::headless::Backend* backend = nullptr;
  std::shared_ptr<platform::headless::Journal> journal;
  std::optional<platform::App> app;

  using Wiring = platform::Builder (*)(const ApplicationState&);

  // The wiring as a test launches it: no arguments, no local-data folder, no work that reaches the
  // network on its own.
  static platform::Builder wired(const ApplicationState& state) { return application(state, Launch{}); }

  explicit HeadlessApplication(Wiring wiring = &wired, ApplicationState initial = {})
      : state(std::move(initial)) {
    state.runtime->start();
    platform::Builder builder = wiring(state);
    auto owned = std::make_unique<platform::headless::Backend>();
    backend = owned.get();
    journal = owned->journal();
    auto built = std::move(builder).build(std::move(owned));
    EXPECT_TRUE(built.has_value());
    if (built) app.emplace(*built);
  }
  // The workers are joined here, on the test's thread, so a task that still holds the runtime
  // never ends up destroying it from one of its own workers; then the main-thread work left queued
  // is dropped, as it may hold the application.
  ~HeadlessApplication() {
    state.runtime->stop();
    state.runtime->join();
    if (app) backend->discard_queued();
  }

  // The answer, or an empty error when none came within `limit`.
  platform::headless::entry::Answer call(std::string command, std::string args = "{}",
                                         std::string webview = "main",
                                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto answer =
        testing::call_and_wait(*backend, std::move(webview), std::move(command), std::move(args), limit);
    EXPECT_TRUE(answer.has_value()) << "no answer";
    return answer.value_or(platform::headless::entry::Answer{});
  }

  // Returns once every worker has finished the task it was running: all of them are held at one
  // barrier together, which none reaches before its task ends. Then runs what they posted here.
  void settle_workers() {
    auto all_there = std::make_shared<std::latch>(static_cast<std::ptrdiff_t>(state.runtime->worker_count()));
    for (std::size_t i = 0; i < state.runtime->worker_count(); ++i)
      async::asio::post(state.runtime->executor(), [all_there] { all_there->arrive_and_wait(); });
    all_there->wait();
    backend->pump();
  }

  std::vector<std::string> window_changes() const {
    std::vector<std::string> changes;
    for (auto& change : journal->all<platform::headless::entry::Window>()) changes.push_back(change.change);
    return changes;
  }
};

}  // namespace orlume::native::test
