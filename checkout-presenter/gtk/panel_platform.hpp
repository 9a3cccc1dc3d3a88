#pragma once
// The presenter's platform on GTK 3 and X11: an undecorated panel kept above every window and made
// the transient of the game's window (so it stands over a full-screen game too), shown without
// taking the focus (the player's click gives it the keyboard); the monitors and their work areas,
// the pointer, standard output, and the end of the main loop.

#include <gtk/gtk.h>

#include "orlume/checkout_presenter/ports.hpp"
#include "x11_desktop.hpp"

namespace orlume::checkout_presenter::gtk {

class PanelPlatform final : public Platform {
 public:
  PanelPlatform(pid_t game_pid, X11Desktop& desktop);
  ~PanelPlatform() override;
  PanelPlatform(const PanelPlatform&) = delete;
  PanelPlatform& operator=(const PanelPlatform&) = delete;

  [[nodiscard]] GtkWindow* panel() const { return panel_; }

  std::optional<pid_t> frontmost_pid() override;
  std::optional<Rect> game_window_bounds() override;
  std::vector<Monitor> monitors() override;
  std::optional<std::size_t> primary_monitor() override;
  std::optional<Point> pointer() override;
  void place_panel(const Rect& frame) override;
  void show_panel() override;
  void hide_panel() override;
  bool panel_is_key() override;
  void write_output(std::string_view line) override;
  void terminate() override;

 private:
  void stand_over_game();

  pid_t game_pid_;
  X11Desktop& desktop_;
  GtkWindow* panel_;
  std::optional<unsigned long> game_window_;  // the window the panel is the transient of
};

}  // namespace orlume::checkout_presenter::gtk
