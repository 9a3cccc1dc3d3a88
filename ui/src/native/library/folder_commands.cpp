// desktop_move_library and desktop_preferences: the settings page's library folder, login item and
// notifications. Both fail with sentences for the page to show.

#include <exception>
#include <future>
#include <variant>

#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/native/library/commands.hpp"
#include "orlume/native/telemetry/diagnostics_commands.hpp"

namespace orlume::native::library {

namespace {

namespace kinds = orlume::library;

constexpr std::string_view kMoveTitle = "Move Orlume games to\u2026";
constexpr std::string_view kPickerFailed = "Could not open the folder picker";
constexpr std::string_view kNotLocal = "Choose a local folder";
constexpr std::string_view kMoveSignIn = "Sign in to move your library.";
constexpr std::string_view kMoveBusy = "Stop games and pause downloads before moving the library.";
constexpr std::string_view kMoveFailed =
    "Could not move the library. The previous copy is retained until the new copy is verified.";

constexpr std::string_view kNoSettings = "Could not read desktop settings";
constexpr std::string_view kLoginChange = "Could not change login startup";
constexpr std::string_view kNotificationsSave = "Could not save notification preference";
constexpr std::string_view kLoginRead = "Could not read login startup";

// Shows the folder dialog and waits for the player: none when cancelled, an error when the dialog
// went away unanswered. Runs on the blocking pool.
Result<std::optional<std::string>, PageError> ask_for_folder(const platform::App& app) {
  // The promise moves into the dialog's callback, so no copy stays here. If the callback is
  // destroyed without being called, the promise breaks and get throws future_error, which is how
  // an unanswered dialog is noticed instead of waited for forever.
  std::promise<std::optional<std::string>> answered;
  auto answer = answered.get_future();
  // Move-only, because a promise can't be copied, and good for one call: a second set_value would
  // throw.
  struct Deliver {
    std::promise<std::optional<std::string>> promise;
    void operator()(std::optional<std::string> chosen) { promise.set_value(std::move(chosen)); }
  };
  app.dialogs().pick_folder(platform::FolderDialog{std::string(kMoveTitle), std::nullopt},
                            Deliver{std::move(answered)});
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return fail(PageError(kPickerFailed));
  }
}

// Only two codes get a sentence of their own; any other problem becomes the general one.
PageError move_failure(const PageError& problem) {
  if (problem.text() == "sign_in_required") return PageError(kMoveSignIn);
  if (problem.text() == "busy") return PageError(kMoveBusy);
  return PageError(kMoveFailed);
}

// The daemon's download preferences, from the first reply of a library watch closed right after it.
async::awaitable<std::optional<kinds::manage::Preferences>> read_preferences(
    std::filesystem::path directory) {
  auto watching = client::subscribe_library(std::move(directory));
  auto watch = co_await std::move(watching);
  if (!watch) co_return std::nullopt;
  // A first reply of another kind counts as no preferences, the same as a watch that couldn't
  // start.
  auto* library = std::get_if<protocol::Response::Library>(&watch->first);
  if (library == nullptr) co_return std::nullopt;
  co_return std::move(library->library.preferences);
}

}  // namespace

std::optional<std::string> local_folder(const std::string& chosen) {
  return local_file_path(chosen);
}

// Asks for a folder, checks that it is local, then has the daemon do the move. Each step that
// fails ends the command with its own sentence, and nothing is sent to the daemon before a local
// folder is known.
async::awaitable<Result<void, PageError>> desktop_move_library(platform::App app) {
  auto* runtime = app.state<async::Runtime>();
  if (runtime == nullptr) co_return fail(PageError(kPickerFailed));
  // Starts as a failure only because a Result needs a value before the try block; the dialog's
  // answer replaces it.
  Result<std::optional<std::string>, PageError> chosen = fail(PageError(kPickerFailed));
  try {
    // The dialog wait blocks its thread, so it runs on the blocking pool and leaves the runtime's
    // own threads free. Capturing `app` by reference works because this coroutine stays suspended,
    // with its parameters alive, until the work is done.
    chosen = co_await runtime->post_blocking([&app] { return ask_for_folder(app); });
  } catch (const std::exception&) {
    co_return fail(PageError(kPickerFailed));
  }
  if (!chosen) co_return fail(std::move(chosen.error()));
  // Cancelling the dialog is a success with nothing moved, so the page shows no error.
  if (!*chosen) co_return Result<void, PageError>{};
  auto folder = local_folder(**chosen);
  if (!folder) co_return fail(PageError(kNotLocal));
  auto moving = install_command(
      kinds::command::LibraryManage{.action = kinds::manage::MoveLibrary{.directory = std::move(*folder)}});
  auto moved = co_await std::move(moving);
  if (!moved) co_return fail(move_failure(moved.error()));
  co_return moved;
}

// Serves both reading and changing: without changes it only reports the current settings. The
// steps run in order and aren't undone, so a login change already made stays when saving the
// notification choice fails.
async::awaitable<Result<Preferences, PageError>> desktop_preferences(platform::App app,
                                                                     std::optional<Changes> changes) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(PageError(daemon::NO_DIRECTORY));
  // Read even when only the login item changes, because the reply needs the notification setting
  // too.
  auto reading = read_preferences(*directory);
  auto preferences = co_await std::move(reading);
  if (!preferences) co_return fail(PageError(kNoSettings));
  if (changes && changes->open_at_login) {
    auto changed = *changes->open_at_login ? app.autostart().enable() : app.autostart().disable();
    if (!changed) co_return fail(PageError(kLoginChange));
  }
  if (changes && changes->notifications) {
    // The desktop notification service needs no permission on Linux: asking is always granted.
    preferences->notifications = *changes->notifications;
    auto saving = install_command(kinds::command::LibraryManage{
        .action = kinds::manage::ReplacePreferences{.preferences = *preferences}});
    auto saved = co_await std::move(saving);
    if (!saved) co_return fail(PageError(kNotificationsSave));
  }
  // Asked again after any change, so the page gets the state the system reports and not the one it
  // requested.
  auto registered = app.autostart().is_enabled();
  if (!registered) co_return fail(PageError(kLoginRead));
  co_return Preferences{.open_at_login = *registered, .notifications = preferences->notifications};
}

}  // namespace orlume::native::library
