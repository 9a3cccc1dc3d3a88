/*
 * Drives the GTK backend through two runs. In the bridge run, a page calls commands and reports
 * back through smoke_done; that starts a chain of an optional screenshot, a data: page and a file:
 * page, where a refused call from outside the asset origin moves the chain on. Run holds the state
 * of the chain and the failures that decide the exit code. The instance run claims the single
 * instance, then either ends after handing its launch over or waits for a second launch.
 */
#include "smoke_app.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/platform/arguments.hpp"
#include "orlume/platform/builder.hpp"
#include "orlume/platform/gtk/backend.hpp"
#include "orlume/platform/gtk/single_instance.hpp"
#include "smoke_index_html.hpp"
#include "smoke_js.hpp"
#include "test_assets.hpp"

namespace orlume::platform::gtk::smoke {

namespace {

// GLib allocates these strings, so they must go back through g_free rather than delete.
struct GFree {
  void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFree>;

constexpr std::string_view kOrigin = "app://localhost/";
// Calls a command that permitted() has in its allowed set, so a refusal comes from the page's
// origin and not from an unknown name. The page swallows the rejection because the result is
// judged on this side.
constexpr const char* kOutsideScript =
    "<script>window.__ORLUME__.invoke('smoke_secret', {}).catch(() => {});</script>";

// Adds the quotes and escapes: hello becomes "hello" with its quotes. Text that cannot be written
// becomes an empty JSON string, so callers still send valid JSON.
std::string json_text(std::string_view text) {
  auto written = json::write(json::Value::string(std::string(text)));
  return written ? *written : std::string("\"\"");
}

std::shared_ptr<const AssetProvider> smoke_assets() {
  return std::make_shared<TestAssets>(std::map<std::string, TestAssets::File>{
      {"/index.html", {"text/html", std::string(kSmokeIndexHtml)}},
      {"/smoke.js", {"text/javascript", std::string(kSmokeJs)}},
  });
}

// What the run has seen; touched on the main thread only, except `secret_ran`.
struct Run {
  // Empty until the builder has returned, because the handlers capture this Run before the App
  // exists.
  std::optional<App> app;
  std::optional<std::string> screenshot;
  std::vector<std::string> failures;
  std::atomic<bool> secret_ran{false};
  std::vector<std::string> outside_calls;  // URLs of refused calls from outside the asset origin
  std::filesystem::path file_page;
  // Counts the import processes that started; take_screenshot compares it with kShotAttempts.
  int shots = 0;
  int phase = 0;  // 0: asset page, 1: data: page, 2: file: page, 3: finished

  void check(bool ok, std::string what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    // Flushed line by line, so the results so far are visible even when stdout is a pipe and the
    // run hangs.
    std::fflush(stdout);
    if (!ok) failures.push_back(std::move(what));
  }
  bool finished = false;

  void finish() {
    // The page chain, a reported page failure and the timeout can each get here; the first one
    // settles the exit code.
    if (finished) return;
    finished = true;
    // Must come before the exit call, since a failure recorded here has to count in the code.
    check(!secret_ran.load(), "no page outside the asset origin and no foreign frame ran a command");
    app->exit(failures.empty() ? 0 : 1);
  }
};

void next_outside_page(Run& run);

// A page on screen shows many colours (its gradient); a window the compositor has not drawn yet
// shows a few. Counting stops at `enough`.
int distinct_colours(const std::string& file, int enough) {
  // An unreadable file counts as 0 colours, which the caller treats like a frame not drawn yet.
  GError* raw = nullptr;
  GdkPixbuf* image = gdk_pixbuf_new_from_file(file.c_str(), &raw);
  if (!image) {
    if (raw) g_error_free(raw);
    return 0;
  }
  const int channels = gdk_pixbuf_get_n_channels(image);
  const int stride = gdk_pixbuf_get_rowstride(image);
  const guchar* pixels = gdk_pixbuf_read_pixels(image);
  std::set<std::uint32_t> seen;
  // The limit is tested between rows, so the result can pass `enough`: with 100 asked for, a first
  // row of 300 different colours returns 300.
  for (int y = 0; y < gdk_pixbuf_get_height(image) && std::ssize(seen) < enough; ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(image); ++x) {
      // Rows may be padded, so they are stepped by stride and not by width. With 3 channels and a
      // stride of 12, pixel x=2, y=1 starts at byte 12 + 6 = 18.
      const guchar* p = pixels + y * stride + x * channels;
      // Packs red, green and blue into one key, so 0x12, 0x34, 0x56 becomes 0x123456; an alpha
      // channel is left out.
      seen.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
  }
  g_object_unref(image);
  return static_cast<int>(seen.size());
}

// Under load the page can answer before its first frame reaches the X server, so a shot with too
// few colours is taken again a moment later, a few times, before the run moves on.
constexpr int kShotAttempts = 8;
constexpr int kRenderedColours = 100;

// Needs run.screenshot to be set. The capture runs as a child process while the main loop goes on,
// so the page can still be drawn between attempts.
void take_screenshot(Run& run) {
  const std::string& file = *run.screenshot;
  const char* argv[] = {"import", "-window", "root", file.c_str(), nullptr};
  GPid pid = 0;
  GError* raw = nullptr;
  if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr,
                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, &pid,
                     &raw)) {
    run.check(false, std::string("screenshot: ") + (raw ? raw->message : "cannot start import"));
    if (raw) g_error_free(raw);
    next_outside_page(run);
    return;
  }
  ++run.shots;
  // The watch collects the exit status itself, which is why the child is started with
  // G_SPAWN_DO_NOT_REAP_CHILD.
  g_child_watch_add(
      pid,
      [](GPid child, gint status, gpointer data) {
        auto& run = *static_cast<Run*>(data);
        g_spawn_close_pid(child);
        const bool taken = g_spawn_check_wait_status(status, nullptr);
        // Retries overwrite the same file. The eighth shot is kept whatever it shows, so there are
        // at most seven pauses of 250 ms, 1.75 s in all; the check below then looks only at
        // import's exit status.
        if (taken && run.shots < kShotAttempts &&
            distinct_colours(*run.screenshot, kRenderedColours) < kRenderedColours) {
          g_timeout_add(
              250,
              [](gpointer data) {
                take_screenshot(*static_cast<Run*>(data));
                return G_SOURCE_REMOVE;
              },
              data);
          return;
        }
        run.check(taken, "screenshot taken with import -window root, try " + std::to_string(run.shots));
        next_outside_page(run);
      },
      &run);
}

// Moves one phase on. The report from the asset page leads to phase 1, and each refused outside
// call leads to the next; a page that makes no call leaves the run waiting for the timeout.
void next_outside_page(Run& run) {
  ++run.phase;
  if (run.phase == 1) {
    // Percent-encoded, so that spaces, quotes and angle brackets of the script survive inside the
    // URL; a space becomes %20.
    GText escaped(g_uri_escape_string(kOutsideScript, nullptr, FALSE));
    (void)run.app->navigate("main", std::string("data:text/html,") + escaped.get());
  } else if (run.phase == 2) {
    run.file_page =
        std::filesystem::temp_directory_path() / ("orlume-smoke-" + std::to_string(::getpid()) + ".html");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // view is sent to it.
    std::ofstream(run.file_page) << kOutsideScript;
    GText uri(g_filename_to_uri(run.file_page.c_str(), nullptr, nullptr));
    (void)run.app->navigate("main", uri ? uri.get() : "");
  } else {
    // Kept until now because the page had to load from it before its call could move the run to
    // phase 3.
    std::filesystem::remove(run.file_page);
    run.finish();
  }
}

void smoke_done(Run& run, Invocation& call) {
  auto arrivals = read_argument<std::vector<std::string>>(call, "arrivals");
  auto refused = read_argument<std::string>(call, "refused");
  auto frame = read_argument<std::string>(call, "frame");
  // Answered before the arguments are judged and before any navigation replaces the page that is
  // waiting.
  call.reply.ok("null");
  if (!arrivals || !refused || !frame) {
    run.check(false, "smoke_done carries arrivals, refused and frame");
    run.finish();
    return;
  }
  // The order in which smoke_echo sends: three channel messages, the event, then the answer. The
  // comparison is exact, so a lost, doubled or swapped item fails it.
  const std::vector<std::string> expected = {"channel \"one\"", "channel \"two\"", "channel \"three\"",
                                             "event {\"count\":3}", "answer \"hello\""};
  std::string seen;
  for (const auto& item : *arrivals) seen += item + "; ";
  run.check(*arrivals == expected,
            "channel messages, the event and the answer arrived in send order: " + seen);
  run.check(*refused == "Command smoke_missing not allowed by ACL",
            "a command outside the permission table is refused: " + *refused);
  run.check(
      frame->find("bridge undefined") != std::string::npos && frame->find("answered 1") == std::string::npos,
      "a foreign frame has no bridge and its handler call is refused: " + *frame);
  if (run.screenshot) {
    take_screenshot(run);
  } else {
    next_outside_page(run);
  }
}

// The echo command answers from a worker: three channel messages, an event, then the answer.
void smoke_echo(async::Runtime& runtime, Invocation& call) {
  // Both arguments are read before the work is posted, since the task must not refer to `call`
  // after the handler returns. It owns the moved reply and its own copies instead.
  auto text = read_argument<std::string>(call, "text");
  auto channel = read_argument<Channel>(call, "onMessage");
  if (!text || !channel) {
    call.reply.err_text(!text ? text.error().text : channel.error().text);
    return;
  }
  async::asio::post(runtime.executor(), [app = call.app, reply = std::move(call.reply), text = *text,
                                         channel = *channel]() mutable {
    for (const char* word : {"one", "two", "three"}) (void)channel.send(json_text(word));
    (void)app.emit("smoke-event", "{\"count\":3}");
    reply.ok(json_text(text));
  });
}

bool permitted(Run& run, const Caller& caller, std::string_view command) {
  static const std::set<std::string_view> allowed = {"smoke_echo", "smoke_done", "smoke_failed",
                                                     "smoke_secret"};
  // The prefix ends in a slash, so a longer host name that merely begins with localhost does not
  // match.
  const bool local = caller.url.starts_with(kOrigin);
  if (!local) {
    run.outside_calls.push_back(caller.url);
    // Five characters are enough to tell the pages apart in the output: "data:" or "file:".
    run.check(true,
              "a call from " + caller.url.substr(0, 5) + " page reached the permission check and is refused");
    (void)run.app->run_on_main([&run] { next_outside_page(run); });
  }
  return caller.webview == "main" && local && allowed.contains(command);
}

}  // namespace

int run_bridge(const std::optional<std::string>& screenshot) {
  auto backend = Backend::create(Options{.application_id = "games.orlume.gtk-smoke",
                                         .application_name = "Orlume smoke",
                                         .scheme = "app",
                                         .assets = smoke_assets()});
  if (!backend) {
    std::fprintf(stderr, "orlume-gtk-smoke: %s\n", backend.error().text.c_str());
    return 1;
  }
  async::Runtime runtime(2, 1);
  runtime.start();
  Run run;
  run.screenshot = screenshot;
  Builder builder;
  builder.bridge_filter([](std::string_view label) { return label == "main"; })
      .permission_check(
          [&run](const Caller& caller, std::string_view command) { return permitted(run, caller, command); })
      .invoke_handler([&](Invocation& call) {
        if (call.command == "smoke_echo") {
          smoke_echo(runtime, call);
        } else if (call.command == "smoke_done") {
          smoke_done(run, call);
        } else if (call.command == "smoke_secret") {
          // Reaching this handler is itself the failure; finish() reads the flag at the end of the
          // run.
          run.secret_ran = true;
          call.reply.ok("null");
        } else if (call.command == "smoke_failed") {
          auto error = read_argument<std::string>(call, "error");
          run.check(false, "the page failed: " + (error ? *error : std::string("?")));
          call.reply.ok("null");
          run.finish();
        } else {
          return false;
        }
        return true;
      })
      .setup([](const App& app) {
        return app.create_window(WindowSpec{.label = "main",
                                            .title = "Orlume smoke",
                                            .url = "app://localhost/index.html",
                                            .width = 900,
                                            .height = 600});
      });
  auto built = std::move(builder).build(std::move(*backend));
  if (!built) {
    std::fprintf(stderr, "orlume-gtk-smoke: %s\n", built.error().text.c_str());
    return 1;
  }
  // Set before run() enters the main loop, because the page handlers and the timeout use it
  // without testing it.
  run.app = *built;
  // Ends a run whose page never reports or never calls. The phase in the message tells which page
  // it was stuck on.
  g_timeout_add_seconds(
      40,
      [](gpointer data) {
        auto& run = *static_cast<Run*>(data);
        run.check(false, "the run ended in time (phase " + std::to_string(run.phase) + ")");
        run.finish();
        return G_SOURCE_REMOVE;
      },
      &run);
  int code = run.app->run();
  // The handlers captured the runtime and `run` by reference, so the workers are stopped and
  // joined before these locals go away.
  runtime.stop();
  runtime.join();
  return code;
}

int run_instance(const std::vector<std::string>& args) {
  auto backend = Backend::create(
      Options{.application_id = "games.orlume.gtk-smoke", .application_name = "Orlume smoke"});
  if (!backend) {
    std::fprintf(stderr, "orlume-gtk-smoke: %s\n", backend.error().text.c_str());
    return 1;
  }
  auto app = Builder().build(std::move(*backend));
  if (!app) return 1;
  std::error_code error;
  // With an error code, current_path does not throw; a working directory that cannot be read is
  // handed over as empty text.
  LaunchRequest own{args, std::filesystem::current_path(error).string()};
  auto claimed = app->single_instance().claim(own, [app = *app](LaunchRequest second) {
    std::string joined;
    for (const auto& arg : second.args) joined += (joined.empty() ? "" : "|") + arg;
    std::printf("second-launch cwd=%s args=%s\n", second.cwd.c_str(), joined.c_str());
    std::fflush(stdout);
    app.exit(0);
  });
  if (!claimed) {
    std::fprintf(stderr, "orlume-gtk-smoke: %s\n", describe(claimed.error()).c_str());
    return 1;
  }
  // False means a running instance took the launch, so this process ends without entering the main
  // loop.
  if (!*claimed) {
    std::printf("handed over\n");
    return 0;
  }
  // Only the socket implementation has a path to show; with another one the cast gives null and
  // "?" is printed.
  auto* socket = dynamic_cast<SocketSingleInstance*>(&app->single_instance());
  std::printf("ready %s\n", socket && socket->socket_path() ? socket->socket_path()->c_str() : "?");
  std::fflush(stdout);
  return app->run();
}

}  // namespace orlume::platform::gtk::smoke
