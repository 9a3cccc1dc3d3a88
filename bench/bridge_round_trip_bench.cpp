// Round trip of a sync command through our page bridge and dispatcher (page -> native -> page),
// beside a bare WebKit script message handler that only echoes, in the same run and process.
// Each figure is the total of 10,000 sequential calls divided by the count (the page's clock is
// coarse). Needs a display: run under xvfb-run.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "bridge_bare_html.hpp"
#include "bridge_round_trip_html.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/platform/arguments.hpp"
#include "orlume/platform/builder.hpp"
#include "orlume/platform/gtk/backend.hpp"

namespace {

using namespace orlume;
using namespace orlume::platform;

class BenchAssets final : public AssetProvider {
 public:
  AssetResponse serve(const AssetRequest&) const override {
    return AssetResponse{200, "text/html", {}, std::string(kBridgeRoundTripHtml)};
  }
};

struct Figures {
  std::optional<App> app;
  double ours_ms = 0;
  double bare_ms = 0;
  int count = 0;
};

gboolean echo(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  webkit_script_message_reply_return_value(reply, value);
  return TRUE;
}

void bare_result(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto& figures = *static_cast<Figures*>(data);
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  figures.bare_ms = std::strtod(text, nullptr);
  g_free(text);
  const double ours = figures.ours_ms / figures.count;
  const double bare = figures.bare_ms / figures.count;
  std::printf(
      "bridge round trip, mean of %d sequential sync calls: ours %.4f ms, bare WebKit echo %.4f ms, "
      "ratio %.2f (goal: at most 1.5)\n",
      figures.count, ours, bare, bare > 0 ? ours / bare : 0.0);
  std::fflush(stdout);
  figures.app->exit(0);
}

// A plain WebKit view with nothing of ours but an echoing handler.
void start_bare(Figures& figures) {
  auto* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo", nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, "result");
  g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(echo), nullptr);
  g_signal_connect(manager, "script-message-received::result", G_CALLBACK(bare_result), &figures);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", manager, nullptr));
  g_object_unref(manager);
  auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  webkit_web_view_load_html(view, std::string(kBridgeBareHtml).c_str(), "http://localhost/");
}

bool handle(Figures& figures, Invocation& call) {
  if (call.command == "bench_echo") {
    auto value = read_argument<json::Value>(call, "value");
    if (!value) {
      call.reply.err_text(value.error().text);
      return true;
    }
    auto text = json::write(*value);
    call.reply.ok(text ? *text : "null");
    return true;
  }
  if (call.command == "bench_result") {
    auto ms = read_argument<double>(call, "ms");
    auto count = read_argument<int>(call, "count");
    call.reply.ok("null");
    if (!ms || !count || *count <= 0) {
      std::fprintf(stderr, "bench_bridge: the page could not measure\n");
      figures.app->exit(1);
      return true;
    }
    figures.ours_ms = *ms;
    figures.count = *count;
    start_bare(figures);
    return true;
  }
  return false;
}

}  // namespace

int main() {
  auto backend = gtk::Backend::create(gtk::Options{.application_id = "games.orlume.bench-bridge",
                                                   .application_name = "Bridge bench",
                                                   .scheme = "app",
                                                   .assets = std::make_shared<BenchAssets>()});
  if (!backend) {
    std::fprintf(stderr, "bench_bridge: %s (run it under xvfb-run)\n", backend.error().text.c_str());
    return 1;
  }
  Figures figures;
  Builder builder;
  builder.bridge_filter([](std::string_view label) { return label == "main"; })
      .permission_check([](const Caller& caller, std::string_view) {
        return caller.webview == "main" && caller.url.starts_with("app://localhost/");
      })
      .invoke_handler([&figures](Invocation& call) { return handle(figures, call); })
      .setup([](const App& app) {
        return app.create_window(WindowSpec{.label = "main",
                                            .title = "Bridge bench",
                                            .url = "app://localhost/bench.html",
                                            .width = 400,
                                            .height = 300});
      });
  auto app = std::move(builder).build(std::move(*backend));
  if (!app) {
    std::fprintf(stderr, "bench_bridge: %s\n", app.error().text.c_str());
    return 1;
  }
  figures.app = *app;
  return figures.app->run();
}
