// `invoke`: builds the application as the program does (its context, state and wiring) on the
// headless backend, calls one command as a page would and prints what the page and the user would
// have seen, then the answer.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "challenge_responder.hpp"
#include "orlume/context/authority.hpp"
#include "orlume/context/context.hpp"
#include "orlume/context/embedded_assets.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/native/telemetry/crash_commands.hpp"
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
  std::optional<std::string> then;          // a second command, called with no arguments after the first
  std::vector<std::string> challenge;       // the security-check page's steps
  std::vector<std::string> dialog_answers;  // the player's answers to the dialogs shown, in order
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
    } else if (args[i] == "--then") {
      options.then = std::string(value);
    } else if (args[i] == "--challenge") {
      options.challenge.emplace_back(value);
    } else if (args[i] == "--dialog-answer") {
      options.dialog_answers.emplace_back(value);
    } else {
      return fail("unknown option " + std::string(args[i]));
    }
  }
  if (i >= args.size()) return fail(std::string("no command"));
  options.command = args[i++];
  if (i < args.size()) options.args = args[i++];
  if (i < args.size()) return fail(std::string("too many arguments"));
  // Arguments larger than one command-line argument may hold (an image upload) come on standard input.
  if (options.args == "-") options.args = read_standard_input();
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
  return change == "created" || change == "shown" || change == "hidden" || change == "closed" ||
         change.starts_with("refused ");
}

// One line per observable, in order; the answer is printed last by the caller.
void print_observable(const platform::headless::Entry& item, const std::map<std::uint64_t, std::string>& keys,
                      const ChallengeResponder& responder) {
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
  } else if (auto* a = std::get_if<entry::Answer>(&item)) {
    if (auto command = responder.command_of(a->call))
      std::cout << "answer " << *command << (a->ok ? " ok " : " err ") << a->json << '\n';
  } else if (auto* d = std::get_if<entry::Dialog>(&item)) {
    std::cout << "dialog " << d->kind << ' ' << d->title << '\n';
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

// One command called as the page would, and how it ended.
struct Call {
  std::optional<entry::Answer> answer;
  bool ended = false;           // the application ended instead of answering
  std::size_t journal_end = 0;  // the journal's length when the call was over
};

// The application has ended when its queue refuses work.
bool application_ended(platform::headless::Backend& backend) {
  return !backend.post_impl([] {});
}

Call call_and_wait(platform::headless::Backend& backend, const platform::headless::Journal& journal,
                   const std::string& label, const std::string& command, const std::string& args,
                   ChallengeResponder& responder) {
  Call outcome;
  const std::uint64_t call = backend.invoke(label, command, args);
  // An ended application is looked for at most every 5 ms: each look queues a task.
  auto next_look = std::chrono::steady_clock::now();
  const auto find_answer = [&] {
    for (auto& a : journal.all<entry::Answer>()) {
      if (a.call == call) outcome.answer = a;
    }
    return outcome.answer.has_value();
  };
  backend.run_until(
      [&] {
        if (find_answer()) return true;
        responder.act(backend, journal);
        if (std::chrono::steady_clock::now() < next_look) return false;
        next_look = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        outcome.ended = application_ended(backend);
        // The answer may have arrived just before the application ended.
        if (outcome.ended) find_answer();
        return outcome.ended;
      },
      kAnswerLimit);
  outcome.journal_end = journal.entries().size();
  return outcome;
}

void print_outcome(const Call& call) {
  if (call.answer) {
    std::cout << (call.answer->ok ? "ok " : "err ") << call.answer->json << '\n';
  } else if (call.ended) {
    std::cout << "exited\n";
  } else {
    std::cout << "err \"no answer within " << kAnswerLimit.count() << " minutes\"\n";
  }
}

}  // namespace

int invoke_verb(std::span<const std::string_view> args) {
  auto options = parse_options(args);
  if (!options) return usage(options.error());

  // The program's wiring on the headless backend, launched without arguments and without the work
  // that reaches the network on its own (the self-update loop, the analytics sender).
  const context::ApplicationContext built = context::context_or_exit(context::embedded_assets());
  const auto local_data = native::local_data_folder();
  const native::ApplicationState state = native::application_state(built, local_data);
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
  const native::Launch launch{.args = {}, .local_data = local_data, .background_work = false};
  auto app = native::application(state, launch).build(std::move(owned));
  if (!app) {
    std::cerr << "orlume-probe: the application did not start: " << app.error().text << '\n';
    return 1;
  }
  if (auto ready = prepare_caller(*app, backend, *options); !ready) {
    std::cerr << "orlume-probe: " << ready.error().text << '\n';
    return 1;
  }

  // Dialogs beyond the scripted answers are dismissed.
  for (const std::string& answer : options->dialog_answers) backend.script_dialog_answer(answer);
  const std::size_t mark = journal->entries().size();
  std::map<std::uint64_t, std::string> keys;
  ChallengeResponder responder(options->challenge);
  const Call first = call_and_wait(backend, *journal, options->label, options->command,
                                   open_channels(backend, options->args, keys), responder);
  std::optional<Call> then;
  if (options->then && !first.ended) {
    then = call_and_wait(backend, *journal, options->label, *options->then, "{}", responder);
  }
  // With --then, the wait follows the second command. Once the application has ended its queue runs
  // nothing: the probe only keeps its process.
  if (first.ended || (then && then->ended)) {
    std::this_thread::sleep_for(options->wait);
  } else {
    backend.run_for(options->wait);
  }
  // Joined here, on the main thread, while `app` is still held: otherwise a worker finishing a
  // command can drop the application's last handle and destroy the runtime from inside itself.
  state.runtime->stop();
  state.runtime->join();

  // Without a second command, what happened during the wait comes before the answer, as ever.
  const auto entries = journal->entries();
  const std::size_t first_end = then ? std::min(first.journal_end, entries.size()) : entries.size();
  for (std::size_t i = mark; i < first_end; ++i) print_observable(entries[i], keys, responder);
  print_outcome(first);
  if (then) {
    for (std::size_t i = first_end; i < entries.size(); ++i) print_observable(entries[i], keys, responder);
    print_outcome(*then);
  }
  std::cout.flush();
  return 0;
}

}  // namespace orlume::probe
