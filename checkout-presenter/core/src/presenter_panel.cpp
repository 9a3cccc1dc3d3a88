// The panel: shown over the game while the game (or the panel) is frontmost, once the page is ready
// and has reported its height; fitted to the monitor that shows the game.

#include "orlume/checkout_presenter/presenter.hpp"

namespace orlume::checkout_presenter {

void Presenter::foreground_changed() {
  if (ended_) return;
  auto frontmost = platform_.frontmost_pid();
  bool ours = frontmost && (*frontmost == settings_.game_pid || *frontmost == settings_.own_pid);
  if (!ready_ || !measured_ || !ours) return hide();
  resize(panel_height_);
  platform_.show_panel();
}

// Hiding interrupts the arming period: it starts anew when the player comes back to the panel.
void Presenter::hide() {
  focused_at_.reset();
  platform_.hide_panel();
}

void Presenter::panel_key_changed(bool key) {
  if (key) {
    focused_at_ = clock_.now();
  } else {
    focused_at_.reset();
  }
}

void Presenter::resize(double height) {
  auto monitors = platform_.monitors();
  PanelPlacement placement{monitors, platform_.primary_monitor(), platform_.game_window_bounds(),
                           std::nullopt};
  if (!placement.game_bounds) placement.pointer = platform_.pointer();
  auto monitor = choose_monitor(placement);
  if (!monitor) return;
  Rect frame = panel_frame(monitors[*monitor].work_area, height);
  panel_height_ = frame.height;
  platform_.place_panel(frame);
}

}  // namespace orlume::checkout_presenter
