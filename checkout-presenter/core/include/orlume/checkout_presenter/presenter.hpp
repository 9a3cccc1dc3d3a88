#pragma once
// The presenter's core: relays snapshot and reply lines from standard input to the page, checks
// what the page posts before anything reaches the application, and shows the panel over the game
// while the game is frontmost. Every method runs on the main thread; the backend calls them for
// the events of the window system, the page and standard input.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/checkout_presenter/ports.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/presenter_protocol/line_buffer.hpp"

namespace orlume::checkout_presenter {

// How long the panel must have been key, without interruption, before a confirm or sparks passes.
inline constexpr std::chrono::milliseconds kArmDelay{700};
// The longest "promptId" the presenter passes, in grapheme clusters.
inline constexpr std::size_t kMaxPromptIdLength = 512;

struct PresenterSettings {
  pid_t game_pid = 0;
  pid_t own_pid = 0;
};

class Presenter {
 public:
  Presenter(PresenterSettings settings, Platform& platform, Page& page, Clock& clock);

  // Bytes read from standard input; an empty read is its end.
  void input(std::string_view bytes);
  // An object the page posted to the "checkout" handler (already read as JSON).
  void page_message(const json::Value& body);
  // Another application's window became active, or the panel may show now.
  void foreground_changed();
  void panel_key_changed(bool key);
  // The page failed on a script handed to it.
  void script_failed();
  // The game ended, or the page's web process did.
  void end();

  [[nodiscard]] bool ended() const { return ended_; }

 private:
  void handle_line(std::string_view line);
  void deliver(std::string_view line);
  void send(const json::Value& message);

  void page_ready();
  void page_resized(const json::Value& body);
  void page_action(const json::Value& body);
  void page_sparks(const json::Value& body);
  [[nodiscard]] bool epoch_matches(const json::Value& body) const;
  [[nodiscard]] bool armed();
  void refuse_confirm(std::int64_t id);

  void resize(double height);
  void hide();

  PresenterSettings settings_;
  Platform& platform_;
  Page& page_;
  Clock& clock_;
  presenter_protocol::LineBuffer buffer_;
  bool ready_ = false;
  bool measured_ = false;
  bool ended_ = false;
  double panel_height_ = kPanelInitialHeight;
  std::optional<std::chrono::steady_clock::duration> focused_at_;
  std::optional<std::int64_t> latest_epoch_;
};

}  // namespace orlume::checkout_presenter
