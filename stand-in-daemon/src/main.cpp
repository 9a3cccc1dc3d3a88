// orlume-desktop-daemon, the stand-in: serves the control protocol from a demo world seeded from
// demo data, so the application and its tests run against a real process. Stops when its standard
// input ends.

#include <fmt/format.h>
#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <optional>
#include <span>

#include "control_socket.hpp"
#include "log_target.hpp"
#include "options.hpp"
#include "orlume/core/log.hpp"
#include "orlume/core/process.hpp"
#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/endpoint/name.hpp"
#include "request_log.hpp"
#include "server.hpp"
#include "stdin_watch.hpp"
#include "table.hpp"
#include "world.hpp"

namespace {

using namespace orlume;
using namespace orlume::stand_in;

// Whether the diagnostics log (which echoes to standard error) is installed.
bool logging = false;

int fail_start(std::string_view stage, const IoError& error) {
  if (logging) {
    log::error(kLogTarget, "start_failed", {{"stage", stage}, {"error", describe(error)}});
  } else {
    fmt::print(stderr, "orlume-desktop-daemon: could not start ({}): {}\n", stage, describe(error));
  }
  return 1;
}

// Who `ready` says the daemon is: under wrong-pid, a process that is not this one.
Identity identity(Scenario scenario) {
  const pid_t pid = ::getpid();
  return {scenario == Scenario::WrongPid ? pid + 1 : pid, fmt::format("stand-in-{}", pid)};
}

int run(const Options& options) {
  // The daemon's events go to its "helper" files beside the application's, echoed to standard error;
  // a log that cannot be installed never stops the daemon.
  logging = diagnostics::init(options.data_dir, "helper");
  if (auto prepared = prepare_directory(options.data_dir); !prepared)
    return fail_start("data directory", prepared.error());
  std::optional<RequestLog> request_log;
  if (options.request_log) {
    auto opened = RequestLog::open(*options.request_log);
    if (!opened) return fail_start("request log", opened.error());
    request_log.emplace(std::move(*opened));
  }

  if (auto fault = table_fault())
    return fail_start("command table", io_error(IoErrorKind::InvalidData, *fault));

  boost::asio::io_context io;
  auto keep_running = boost::asio::make_work_guard(io);
  World world(io.get_executor(), identity(options.scenario), options.scenario);
  if (auto seeded = world.seed(options.demo_data, data_files()); !seeded)
    return fail_start("demo data", seeded.error());
  // Enough for any test's releases: the reader never waits for room.
  Releases releases(4096);
  const auto release = [&releases](std::size_t count) {
    for (char byte = 0; count > 0; --count) (void)releases.try_push(byte);
  };
  if (options.scenario != Scenario::IgnoreEof) watch_stdin(release, [&io] { io.stop(); });

  const Daemon daemon{options.scenario, world, request_log,
                      options.scenario == Scenario::HoldReplies ? &releases : nullptr};
  std::optional<boost::asio::local::stream_protocol::acceptor> acceptor;
  if (options.scenario != Scenario::NeverBind) {
    auto listening = listen_privately(io, options.data_dir);
    if (!listening) return fail_start("control socket", listening.error());
    acceptor.emplace(std::move(*listening));
    boost::asio::co_spawn(io, serve(*acceptor, daemon), boost::asio::detached);
  }
  log::info(kLogTarget, "helper_started", {{"pid", ::getpid()}});
  io.run();
  log::info(kLogTarget, "helper_stopping", {{"reason", "stdin_closed"}});
  // Let the connections that waited on a watch or a release see it end, so none is left suspended.
  world.close_watches();
  releases.close();
  io.restart();
  io.poll();
  if (acceptor) ::unlink(endpoint::socket_path(options.data_dir).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto ignored = orlume::ignore_sigpipe(); !ignored) return fail_start("signals", ignored.error());
  auto options = parse_options(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
  if (!options) {
    std::fprintf(stderr,
                 "orlume-desktop-daemon: %s\nusage: orlume-desktop-daemon --data-dir DIR [--scenario NAME] "
                 "[--request-log FILE] [--demo-data DIR]\n",
                 options.error().c_str());
    return 2;
  }
  return run(*options);
}
