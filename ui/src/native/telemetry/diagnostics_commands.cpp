// Opening the diagnostics folder and exporting the logs. Neither command logs: the log is what they
// hand over.

#include "orlume/native/telemetry/diagnostics_commands.hpp"

#include <exception>
#include <filesystem>
#include <future>
#include <system_error>

#include "orlume/core/async/runtime.hpp"
#include "orlume/core/percent_encoding.hpp"
#include "orlume/diagnostics/export.hpp"
#include "orlume/diagnostics/files.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/daemon/request.hpp"

namespace orlume::native {

namespace {

constexpr const char* kFolderFailed = "Could not open the diagnostics folder";
constexpr const char* kDialogFailed = "Could not open the save dialog";
constexpr const char* kNotLocal = "Choose a local file";
constexpr const char* kExportFailed = "Could not export diagnostics";

Result<std::filesystem::path, std::string> control_directory() {
  auto base = endpoint::default_directory();
  if (!base) return fail(std::string(daemon::NO_DIRECTORY));
  return std::move(*base);
}

// The opener takes addresses; a folder becomes a "file://" address with its bytes escaped.
std::string file_address(const std::filesystem::path& folder) {
  return "file://" + percent::encode(folder.native(), percent::rfc3986_path_set);
}

// Shows the save dialog and waits for the player's answer: none when cancelled, an error when the
// dialog went away without answering. Runs on the blocking pool, never on a worker.
Result<std::optional<std::string>, std::string> ask_for_export_file(const platform::App& app) {
  std::promise<std::optional<std::string>> answered;
  auto answer = answered.get_future();
  struct Deliver {
    std::promise<std::optional<std::string>> promise;
    void operator()(std::optional<std::string> chosen) { promise.set_value(std::move(chosen)); }
  };
  app.dialogs().save_file(platform::SaveDialog{"Export Orlume Games diagnostics",
                                               "orlume-games-diagnostics.txt",
                                               std::nullopt,
                                               {platform::FileFilter{"Text", {"*.txt"}}}},
                          Deliver{std::move(answered)});
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return fail(std::string(kDialogFailed));
  }
}

}  // namespace

std::optional<std::string> local_file_path(const std::string& chosen) {
  constexpr std::string_view kFileScheme = "file://";
  constexpr std::string_view kLocalHost = "localhost";
  if (chosen.starts_with(kFileScheme)) {
    std::string_view rest = std::string_view(chosen).substr(kFileScheme.size());
    if (rest.starts_with(kLocalHost)) rest.remove_prefix(kLocalHost.size());
    auto path = percent::decode_strict(rest);
    if (!path || !path->starts_with('/')) return std::nullopt;
    return std::move(*path);
  }
  if (!chosen.starts_with('/')) return std::nullopt;
  return chosen;
}

Result<void, std::string> desktop_open_diagnostics(platform::App app) {
  const auto base = ORLUME_TRY(control_directory());
  const auto folder = diagnostics::directory(base);
  // Missing levels, the control directory among them, are made private like every folder in it.
  if (!diagnostics::create_private_directories(folder)) return fail(std::string(kFolderFailed));
  if (!app.opener().open_url(file_address(folder))) return fail(std::string(kFolderFailed));
  return {};
}

async::awaitable<Result<bool, std::string>> desktop_export_diagnostics(platform::App app) {
  auto base = control_directory();
  if (!base) co_return fail(std::move(base.error()));
  auto* runtime = app.state<async::Runtime>();
  if (runtime == nullptr) co_return fail(std::string(kDialogFailed));

  Result<std::optional<std::string>, std::string> chosen = fail(std::string(kDialogFailed));
  try {
    chosen = co_await runtime->post_blocking([&app] { return ask_for_export_file(app); });
  } catch (const std::exception&) {
    co_return fail(std::string(kDialogFailed));
  }
  if (!chosen) co_return fail(std::move(chosen.error()));
  if (!*chosen) co_return false;
  auto out = local_file_path(**chosen);
  if (!out) co_return fail(std::string(kNotLocal));

  IoResult<void> exported = fail(io_error(IoErrorKind::Other, kExportFailed));
  try {
    exported = co_await runtime->post_blocking(
        [&base, &out] { return diagnostics::export_logs(*base, std::filesystem::path(*out)); });
  } catch (const std::exception&) {
    co_return fail(std::string(kExportFailed));
  }
  if (!exported) co_return fail(std::string(kExportFailed));
  co_return true;
}

}  // namespace orlume::native
