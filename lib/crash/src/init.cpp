/*
 * Starts crash reporting for a process and ends it through the returned Guard. init builds the
 * transport and client, binds the client to the main hub, installs the panic hook, captures
 * reports left by earlier runs and then installs the signal handlers. The Guard must be kept for
 * as long as reporting is wanted, since its destructor flushes the client and unbinds it.
 */
#include <atomic>

#include "orlume/crash/crash.hpp"
#include "orlume/crash/native_report.hpp"
#include "orlume/crash/transport.hpp"
#include "orlume/diagnostics/files.hpp"

namespace orlume::crash {
namespace {

std::atomic<bool> started{false};

void send_pending_reports(Client& client, const std::filesystem::path& folder) {
  for (const NativeCrash& crash : take_pending_reports(folder))
    client.capture(crash_event(crash), Source::native);
}

}  // namespace

Options options(std::string release, std::string environment, ScrubContext scrub,
                std::shared_ptr<Transport> transport) {
  return Options{.release = std::move(release),
                 .environment = std::move(environment),
                 .scrub = std::move(scrub),
                 .transport = std::move(transport)};
}

Guard::~Guard() {
  if (!client_) return;
  client_->flush(client_->options().shutdown_timeout);
  // Another client may have been bound since; that one stays.
  if (main_hub().client() == client_) main_hub().bind(nullptr);
}

std::optional<Guard> init(std::string_view process, const Config& config) {
  // The flag is not put back on failure, so after a first call with a bad DSN later calls return
  // nullopt too.
  if (started.exchange(true)) return std::nullopt;
  const std::string release = std::string(kReleasePrefix) + config.version;
  auto dsn = Dsn::parse(config.dsn);
  if (!dsn) return std::nullopt;
  auto transport = HttpTransport::start(std::move(*dsn));
  if (!transport) return std::nullopt;

  ScrubContext scrub{diagnostics::home(), config.page};
  auto client = std::make_shared<Client>(options(release, config.environment, std::move(scrub), *transport));
  main_hub().bind(client);
  client->set_tag("process", std::string(process));
  client->set_tag("commit", config.commit);
  install_panic_hook();
  if (config.report_folder) {
    // Old reports are collected before this run's handlers can write into the same folder.
    send_pending_reports(*client, *config.report_folder);
    // Without the handlers the program runs on; only its native crashes go unreported.
    (void)install_signal_handlers(*config.report_folder, process, release);
  }
  return Guard(std::move(client));
}

}  // namespace orlume::crash
