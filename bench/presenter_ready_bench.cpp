// Checkout presenter start-up: from starting the process to its "ready" line (its page loaded from
// the page folder and its script run), beside the least WebKitGTK does for the same page: one window
// with one web view loading "checkout.html" from the same folder, timed to the end of its load. Both
// are started as processes and timed from outside, in alternating rounds. Needs a display.
//
//   bench_presenter_ready [ROUNDS]
//   bench_presenter_ready --floor FOLDER     (the floor itself: prints "loaded" once the page is)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "alternating_rounds.hpp"
#include "compat/compat.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  std::fputs("loaded\n", stdout);
  std::fflush(stdout);
}

int run_floor(const char* folder) {
  orlume::platform::gtk::compat::before_gtk_init();
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 446, 400);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  gchar* uri = g_filename_to_uri((fs::path(folder) / "checkout.html").c_str(), nullptr, nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
  g_free(uri);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

// Seconds from starting `arguments` to its first output line equal to `line`; none if it ended
// first. Its input stays open until then (the presenter ends at the end of its input).
std::optional<double> seconds_to_line(const std::vector<std::string>& arguments, const std::string& line) {
  int output[2], input[2];
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(input, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  std::optional<double> seconds;
  if (spawned == 0) {
    std::string text;
    char chunk[4096];
    for (ssize_t n; !seconds && (n = read(output[0], chunk, sizeof chunk)) > 0;) {
      text.append(chunk, std::size_t(n));
      if (text.find(line + "\n") != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(input[1]);
  close(output[0]);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--floor") return run_floor(argv[2]);
  int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  fs::path self = fs::read_symlink("/proc/self/exe");
  fs::path build = self.parent_path().parent_path();
  std::string presenter = (build / "bin" / "orlume-checkout-presenter").string();
  std::string folder = (build / "ui" / "frontend-dist").string();
  if (!fs::exists(presenter) || !fs::exists(fs::path(folder) / "checkout.html")) {
    std::fprintf(stderr, "bench_presenter_ready: build the presenter and the front end first\n");
    return 1;
  }
  // The game: any running process will do until the page is ready.
  pid_t game = fork();
  if (game == 0) {
    pause();
    _exit(0);
  }
  bool failed = false;
  auto timed = [&failed](std::optional<double> seconds) {
    failed = failed || !seconds;
    return seconds.value_or(0);
  };
  auto measured = bench::alternating_rounds(
      1, rounds,
      {[&] {
         return timed(seconds_to_line({presenter, folder, std::to_string(game)}, R"({"kind":"ready"})"));
       },
       [&] {
         return timed(seconds_to_line({self.string(), "--floor", folder}, "loaded"));
       }});
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  if (failed) {
    std::fprintf(stderr, "bench_presenter_ready: a run ended before its line (is there a display?)\n");
    return 1;
  }
  auto presenter_ms = measured.of(0), floor_ms = measured.of(1);
  std::printf("presenter start to \"ready\":           %7.1f ms median (min %.1f, max %.1f)\n",
              presenter_ms.median * 1000, presenter_ms.min * 1000, presenter_ms.max * 1000);
  std::printf("minimal WebKitGTK window, page loaded: %7.1f ms median (min %.1f, max %.1f)\n",
              floor_ms.median * 1000, floor_ms.min * 1000, floor_ms.max * 1000);
  std::printf("presenter / floor: %s\n", bench::describe(measured.ratio(0, 1), std::size_t(rounds)).c_str());
  return 0;
}
