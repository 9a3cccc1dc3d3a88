// One IPC round trip on the headless application: the page's call, the permission check, the
// dispatcher and the answer. A sync command answers inside the dispatcher; a task command crosses
// to the async runtime and back.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/platform/headless/backend.hpp"

namespace {

using namespace orlume;

async::awaitable<Result<std::string, std::string>> echo(std::string text) {
  co_return text;
}

constexpr native::Command kBenchRows[] = {
    native::task_command<&echo, native::Page<"text", std::string>>("bench_echo"),
};

// The real wiring, plus one task row for the task measurement.
platform::Builder bench_application(const native::ApplicationState& state) {
  platform::Builder builder = native::application(state, native::Launch{});
  builder.permission_check([](const platform::Caller&, std::string_view) { return true; });
  builder.invoke_handler([](platform::Invocation& call) {
    return native::dispatch(kBenchRows, call) || native::invoke_handler(call);
  });
  return builder;
}

void round_trip(benchmark::State& bench, const char* command, const char* args) {
  native::ApplicationState state;
  state.runtime->start();
  auto owned = std::make_unique<platform::headless::Backend>();
  auto* backend = owned.get();
  auto journal = owned->journal();
  auto app = bench_application(state).build(std::move(owned));
  if (!app) {
    bench.SkipWithError("the application did not start");
    return;
  }
  for (auto _ : bench) {
    const std::size_t before = journal->size();
    backend->invoke("main", command, args);
    if (!backend->run_until([&] { return journal->size() > before; }, std::chrono::seconds(10))) {
      bench.SkipWithError("no answer");
      break;
    }
  }
  state.runtime->stop();
}

void SyncCommand(benchmark::State& bench) {
  round_trip(bench, "desktop_quit_shown", "{}");
}
void TaskCommand(benchmark::State& bench) {
  round_trip(bench, "bench_echo", R"({"text":"hi"})");
}

BENCHMARK(SyncCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(TaskCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
