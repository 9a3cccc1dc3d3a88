#pragma once
// The presenter's world for its core tests: a window system with monitors and a frontmost process,
// a page that records the scripts handed to it, and a clock the test moves.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "orlume/checkout_presenter/presenter.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/presenter_protocol/line_json.hpp"

namespace orlume::checkout_presenter::testing {

inline constexpr pid_t kGamePid = 4242;
inline constexpr pid_t kOwnPid = 777;
inline constexpr pid_t kOtherPid = 999;

class FakePlatform final : public Platform {
 public:
  std::optional<pid_t> frontmost = kGamePid;
  std::optional<Rect> game_bounds = Rect{100, 100, 800, 600};
  std::vector<Monitor> screens = {Monitor{{0, 0, 1600, 1000}, {0, 30, 1600, 970}}};
  std::optional<std::size_t> primary = 0;
  std::optional<Point> pointer_at;
  bool key = false;

  std::optional<Rect> frame;
  bool shown = false;
  std::vector<std::string> output;
  int terminations = 0;

  std::optional<pid_t> frontmost_pid() override { return frontmost; }
  std::optional<Rect> game_window_bounds() override { return game_bounds; }
  std::vector<Monitor> monitors() override { return screens; }
  std::optional<std::size_t> primary_monitor() override { return primary; }
  std::optional<Point> pointer() override { return pointer_at; }
  void place_panel(const Rect& f) override { frame = f; }
  void show_panel() override { shown = true; }
  void hide_panel() override { shown = false; }
  bool panel_is_key() override { return key; }
  void write_output(std::string_view line) override { output.emplace_back(line); }
  void terminate() override { ++terminations; }
};

class FakePage final : public Page {
 public:
  std::vector<std::string> scripts;
  void evaluate(std::string script) override { scripts.push_back(std::move(script)); }

  // What the page's receive function got from each script, read the way the page reads it.
  [[nodiscard]] std::vector<std::string> received() const {
    static constexpr std::string_view prefix = "window.orlumeCheckoutReceive(JSON.parse(";
    static constexpr std::string_view suffix = "[0]))";
    std::vector<std::string> lines;
    for (const auto& script : scripts) {
      std::string_view text = script;
      if (!text.starts_with(prefix) || !text.ends_with(suffix)) {
        lines.push_back("<malformed script>");
        continue;
      }
      text = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
      auto literal = json::parse(text);
      lines.push_back(literal && literal->is_array() && literal->as_array().size() == 1
                          ? literal->as_array()[0].as_string()
                          : "<malformed literal>");
    }
    return lines;
  }
};

class FakeClock final : public Clock {
 public:
  std::chrono::steady_clock::duration at{std::chrono::seconds(1000)};
  std::chrono::steady_clock::duration now() override { return at; }
};

// A presenter in its fake world.
struct World {
  FakePlatform platform;
  FakePage page;
  FakeClock clock;
  Presenter presenter{PresenterSettings{kGamePid, kOwnPid}, platform, page, clock};

  void post(std::string_view page_json) {
    auto body = json::parse(page_json);
    if (body) presenter.page_message(*body);
  }
  // The page has said ready and reported its height; a snapshot of `epoch` has arrived.
  void open(std::int64_t epoch = 5) {
    post(R"({"kind":"ready"})");
    post(R"({"kind":"resize","height":320})");
    presenter.input(R"({"kind":"snapshot","epoch":)" + std::to_string(epoch) +
                    R"(,"checkout":{"revision":1}})" + "\n");
  }
  // The player clicked the panel `held` ago.
  void key_for(std::chrono::milliseconds held) {
    platform.key = true;
    presenter.panel_key_changed(true);
    clock.at += held;
  }
};

}  // namespace orlume::checkout_presenter::testing
