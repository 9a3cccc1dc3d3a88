// `invoke`: builds the application on the headless backend, calls one command as a page would and
// prints what the page and the user would have seen, then the answer.

#include <charconv>
#include <cstdlib>
#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "orlume/context/authority.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/native/application.hpp"
#include "orlume/native/crash_commands.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "verbs.hpp"

namespace orlume::probe {

namespace {

namespace entry = platform::headless::entry;

// How long a command may take before the probe gives up on its answer.
constexpr std::chrono::minutes kAnswerLimit{3};

struct Options {
  std::string label = "main";
  std::optional<std::string> url;
  std::chrono::milliseconds wait{0};
  std::string command;
  std::string args = "{}";
};

Result<Options, std::string> parse_options(std::span<const std::string_view> args) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); i += 2) {
    if (i + 1 >= args.size()) return fail("option " + std::string(args[i]) + " needs a value");
    const std::string_view value = args[i + 1];
    if (args[i] == "--label") {
      options.label = value;
    } else if (args[i] == "--url") {
      options.url = std::string(value);
    } else if (args[i] == "--wait-ms") {
      unsigned long long ms = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
      if (error != std::errc{} || end != value.data() + value.size())
        return fail(std::string("bad --wait-ms"));
      options.wait = std::chrono::milliseconds(ms);
    } else {
      return fail("unknown option " + std::string(args[i]));
    }
  }
  if (i >= args.size()) return fail(std::string("no command"));
  options.command = args[i++];
  if (i < args.size()) options.args = args[i++];
  if (i < args.size()) return fail(std::string("too many arguments"));
  return options;
}

// Members whose value is "__CHANNEL__" become fresh channels; their ids map back to the keys.
std::string open_channels(platform::headless::Backend& backend, const std::string& args,
                          std::map<std::uint64_t, std::string>& keys) {
  auto parsed = json::parse(args);
  if (!parsed || !parsed->is_object()) return args;  // the framework answers what it cannot read
  for (auto& member : parsed->as_object()) {
    if (!member.value.is_string() || member.value.as_string() != "__CHANNEL__") continue;
    const std::uint64_t id = backend.new_channel_id();
    keys[id] = member.key;
    member.value = json::Value::string(std::string(platform::kChannelPrefix) + std::to_string(id));
  }
  auto written = json::write(*parsed);
  return written ? *written : args;
}

bool is_shown_change(const std::string& change) {
  return change == "created" || change == "shown" || change == "hidden" || change == "closed";
}

// One line per observable, in order; the answer is printed last by the caller.
void print_observable(const platform::headless::Entry& item,
                      const std::map<std::uint64_t, std::string>& keys) {
  if (auto* m = std::get_if<entry::Channel>(&item)) {
    auto key = keys.find(m->channel);
    std::cout << "channel " << (key == keys.end() ? std::to_string(m->channel) : key->second) << ' '
              << m->json << '\n';
  } else if (auto* e = std::get_if<entry::Event>(&item)) {
    std::cout << "event " << e->name << ' ' << e->json << '\n';
  } else if (auto* w = std::get_if<entry::Window>(&item); w && is_shown_change(w->change)) {
    std::cout << "window " << w->label << ' ' << w->change << '\n';
  } else if (auto* o = std::get_if<entry::Opened>(&item)) {
    std::cout << "opened " << o->url << '\n';
  } else if (auto* n = std::get_if<entry::Notified>(&item)) {
    std::cout << "notify " << n->title << " | " << n->body << '\n';
  }
}

// Gives the calling web view its page: a window of its own when no web view has that label.
platform::PlatformResult<void> prepare_caller(const platform::App& app, platform::headless::Backend& backend,
                                              const Options& options) {
  const std::string url = options.url.value_or(std::string(context::kMainPageUrl));
  if (!app.webview_url(options.label)) {
    ORLUME_TRY(app.create_window(platform::WindowSpec{.label = options.label, .url = url}));
  }
  if (options.url) backend.load_page(options.label, url);
  backend.pump();
  return {};
}

}  // namespace

int invoke_verb(std::span<const std::string_view> args) {
  auto options = parse_options(args);
  if (!options) return usage(options.error());

  native::ApplicationState state;
  state.runtime->start();
  // Crash reports go only to an endpoint named here (the tests' loopback one), never to the product's.
  std::optional<crash::Guard> crash_reporting;
  if (const char* dsn = std::getenv("ORLUME_PROBE_CRASH_DSN")) {
    crash::Config config = native::crash_config(dsn);
    config.report_folder.reset();
    crash_reporting = crash::init("app", config);
  }
  auto owned = std::make_unique<platform::headless::Backend>();
  auto& backend = *owned;
  auto journal = owned->journal();
  auto app = native::application(state).build(std::move(owned));
  if (!app) {
    std::cerr << "orlume-probe: the application did not start: " << app.error().text << '\n';
    return 1;
  }
  if (auto ready = prepare_caller(*app, backend, *options); !ready) {
    std::cerr << "orlume-probe: " << ready.error().text << '\n';
    return 1;
  }

  const std::size_t mark = journal->entries().size();
  std::map<std::uint64_t, std::string> keys;
  const std::uint64_t call =
      backend.invoke(options->label, options->command, open_channels(backend, options->args, keys));
  std::optional<entry::Answer> answer;
  backend.run_until(
      [&] {
        for (auto& a : journal->all<entry::Answer>()) {
          if (a.call == call) answer = a;
        }
        return answer.has_value();
      },
      kAnswerLimit);
  backend.run_for(options->wait);
  state.runtime->stop();

  const auto entries = journal->entries();
  for (std::size_t i = mark; i < entries.size(); ++i) print_observable(entries[i], keys);
  if (!answer) {
    std::cout << "err \"no answer within " << kAnswerLimit.count() << " minutes\"\n";
  } else {
    std::cout << (answer->ok ? "ok " : "err ") << answer->json << '\n';
  }
  std::cout.flush();
  return 0;
}

}  // namespace orlume::probe
