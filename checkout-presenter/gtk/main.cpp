// orlume-checkout-presenter ASSETS_FOLDER GAME_PID
//
// Shows the checkout page in a panel over the running game and relays its messages between
// standard input and output. The command line is checked before anything connects to the window
// server: a refused one ends the program with status 2 and nothing printed.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <vector>

#include "checkout_view.hpp"
#include "compat/compat.hpp"
#include "orlume/checkout_presenter/command_line.hpp"
#include "orlume/checkout_presenter/navigation_rule.hpp"
#include "orlume/checkout_presenter/presenter.hpp"
#include "orlume/core/process.hpp"
#include "panel_platform.hpp"
#include "product_icon.hpp"
#include "window_icon/window_icon.hpp"
#include "x11_desktop.hpp"

namespace orlume::checkout_presenter::gtk {
namespace {

class MonotonicClock final : public Clock {
 public:
  std::chrono::steady_clock::duration now() override {
    return std::chrono::steady_clock::now().time_since_epoch();
  }
};

// Readable once the process has ended; -1 when there is no such process.
int open_pidfd(pid_t pid) {
  return int(::syscall(SYS_pidfd_open, pid, 0));
}

// Everything standard input holds now goes to the presenter; an empty read is its end.
gboolean on_input(gint fd, GIOCondition, gpointer data) {
  auto* presenter = static_cast<Presenter*>(data);
  std::array<char, 65536> chunk{};
  while (!presenter->ended()) {
    ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return G_SOURCE_CONTINUE;
    presenter->input(std::string_view(chunk.data(), n > 0 ? std::size_t(n) : 0));
  }
  return G_SOURCE_REMOVE;
}

gboolean on_game_ended(gint, GIOCondition, gpointer data) {
  static_cast<Presenter*>(data)->end();
  return G_SOURCE_REMOVE;
}

void on_key_changed(GObject* panel, GParamSpec*, gpointer data) {
  static_cast<Presenter*>(data)->panel_key_changed(gtk_window_is_active(GTK_WINDOW(panel)));
}

void remove_source(guint id) {
  if (GSource* source = g_main_context_find_source_by_id(nullptr, id)) g_source_destroy(source);
}

int run(const LaunchArguments& launch, int game) {
  platform::gtk::compat::before_gtk_init();
  if (!gtk_init_check(nullptr, nullptr)) return 0;
  // The panel is the application's: it shows the application's icon, carried in the program.
  if (auto why = platform::gtk::window_icon::set_default(kProductIcon))
    g_printerr("orlume-checkout-presenter: no window icon: %s\n", why->c_str());
  GdkDisplay* display = gdk_display_get_default();
  X11Desktop desktop(display);
  PanelPlatform platform(launch.game_pid, desktop);
  CheckoutView page(platform.panel(), resolve_assets(launch.assets));
  MonotonicClock clock;
  Presenter presenter({launch.game_pid, ::getpid()}, platform, page, clock);
  page.attach(presenter);

  desktop.watch_active_window([&presenter] { presenter.foreground_changed(); });
  g_signal_connect(platform.panel(), "notify::is-active", G_CALLBACK(on_key_changed), &presenter);
  guint game_watch = g_unix_fd_add(game, G_IO_IN, on_game_ended, &presenter);
  ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
  guint input_watch =
      g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), on_input, &presenter);
  page.load();
  presenter.foreground_changed();
  if (!presenter.ended()) gtk_main();

  remove_source(game_watch);
  remove_source(input_watch);
  g_signal_handlers_disconnect_by_data(platform.panel(), &presenter);
  return 0;
}

}  // namespace
}  // namespace orlume::checkout_presenter::gtk

int main(int argc, char** argv) {
  using namespace orlume::checkout_presenter;
  std::vector<std::string_view> arguments(argv, argv + argc);
  auto launch = read_command_line(arguments);
  if (!launch) return kRefusedCommandLine;
  (void)orlume::ignore_sigpipe();
  int game = gtk::open_pidfd(launch->game_pid);
  if (game < 0) return 0;  // no such process: nothing to present over
  int status = gtk::run(*launch, game);
  ::close(game);
  return status;
}
