// Starting a presenter: spawned on the main thread with CLOEXEC pipes, so no other child of the
// application (the daemon, a game, a later presenter) holds its ends; its error output discarded.

#include "orlume/native/game_checkout/surface.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "orlume/core/spawn_actions.hpp"
#include "orlume/native/kit/on_main.hpp"
#include "presenter_lines.hpp"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the presenter the
// application's environment.
extern char** environ;

namespace orlume::native::purchase {

// Never waits for room: with kCapacity messages queued, or the writer gone, the message is refused
// and the caller learns it from false.
bool Outbox::offer(json::Value message) {
  std::lock_guard lock(mutex_);
  if (writer_gone_ || waiting_.size() >= kCapacity) return false;
  waiting_.push_back(std::move(message));
  changed_.notify_one();
  return true;
}

// Blocks until there is a message or the senders are gone. None is the writer thread's signal to
// stop.
std::optional<json::Value> Outbox::next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_.empty() || senders_gone_; });
  if (waiting_.empty()) return std::nullopt;
  json::Value message = std::move(waiting_.front());
  waiting_.pop_front();
  return message;
}

void Outbox::senders_gone() {
  std::lock_guard lock(mutex_);
  senders_gone_ = true;
  // Messages not yet taken are dropped, so the writer stops after the one in hand instead of
  // sending the rest.
  waiting_.clear();
  changed_.notify_all();
}

void Outbox::writer_gone() {
  std::lock_guard lock(mutex_);
  writer_gone_ = true;
  waiting_.clear();
}

Sender::Sender(std::shared_ptr<Outbox> outbox) : end_(std::make_shared<End>(std::move(outbox))) {}

// The source gives up its child by taking -1, so its destructor neither kills nor waits for the
// process that now belongs here.
Surface::Surface(Surface&& other) noexcept
    : sender_(std::move(other.sender_)), child_(std::exchange(other.child_, -1)) {
  other.sender_.reset();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    // The old child moves into a temporary that ends with this block, so it is killed and reaped
    // only after the new sender and child are in place.
    Surface ending(std::move(*this));
    sender_ = std::move(other.sender_);
    other.sender_.reset();
    child_ = std::exchange(other.child_, -1);
  }
  return *this;
}

Surface::~Surface() {
  sender_.reset();
  // The check matters beyond skipping work: kill with 0 signals the caller's whole process group,
  // and with -1 every process it may signal.
  if (child_ <= 0) return;
  (void)::kill(child_, SIGKILL);
  int status = 0;
  // Waiting reaps the child so it doesn't stay a zombie. It blocks until the process is gone, and
  // an interrupted wait is repeated.
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

PresenterPlace PresenterPlace::running_program() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // A failed lookup becomes an empty path, which contents_folder later reports as an unknown
  // program.
  return PresenterPlace{error ? std::filesystem::path{} : program};
}

namespace {

constexpr std::string_view kProgram =
    "Helpers/Orlume Checkout Presenter.app/Contents/MacOS/orlume-checkout-presenter";
constexpr std::string_view kPageFolder = "Resources/checkout-frontend";

IoError bundle_unavailable() {
  return io_error(IoErrorKind::NotFound, "Application bundle unavailable");
}

// Goes two levels up from the program: /opt/App/Contents/MacOS/app gives /opt/App/Contents. Both
// folders must exist.
IoResult<std::filesystem::path> contents_folder(const PresenterPlace& place) {
  if (place.executable.empty())
    return fail(io_error(IoErrorKind::NotFound, "the running program is unknown"));
  const auto folder = place.executable.parent_path();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return fail(bundle_unavailable());
  const auto contents = folder.parent_path();
  if (contents.empty() || !std::filesystem::is_directory(contents, error)) return fail(bundle_unavailable());
  return std::filesystem::absolute(contents, error);
}

// Closes whatever it still holds, on failure and success alike; -1 marks an end never opened or
// handed on. After a spawn this closes the presenter's ends here, without which the reader would
// never see the end of output.
struct Pipes {
  int input[2] = {-1, -1};   // the presenter reads [0]
  int output[2] = {-1, -1};  // the presenter writes [1]
  ~Pipes() {
    for (int fd : {input[0], input[1], output[0], output[1]})
      if (fd >= 0) ::close(fd);
  }
};

struct Spawned {
  pid_t pid = -1;
  int input = -1;   // our end of the presenter's input
  int output = -1;  // our end of its output
};

IoError system_error(int code) {
  return IoError::from_error_code(std::error_code(code, std::system_category()));
}

// The spawn itself; runs on the main thread.
IoResult<Spawned> spawn(const std::vector<std::string>& command) {
  Pipes pipes;
  if (::pipe2(pipes.input, O_CLOEXEC) != 0 || ::pipe2(pipes.output, O_CLOEXEC) != 0)
    return fail(system_error(errno));
  SpawnActions actions;
  // The copies made by dup2 lack CLOEXEC and so survive into the presenter, while the original
  // pipe ends close there.
  actions.dup2(pipes.input[0], STDIN_FILENO);
  actions.dup2(pipes.output[1], STDOUT_FILENO);
  actions.open_null(STDERR_FILENO);
  std::vector<char*> argv;
  // The pointers borrow from `command`, which must stay unchanged until posix_spawn returns.
  for (const auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, argv.front(), actions.get(), nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself, so errno isn't consulted.
  if (failed != 0) return fail(system_error(failed));
  Spawned spawned{pid, std::exchange(pipes.input[1], -1), std::exchange(pipes.output[0], -1)};
  return spawned;
}

void kill_and_reap(Spawned spawned) {
  (void)::kill(spawned.pid, SIGKILL);
  int status = 0;
  while (::waitpid(spawned.pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(spawned.input);
  ::close(spawned.output);
}

}  // namespace

// Finds the bundle, spawns on the main thread, then gives the two pipe ends to the line threads.
// The returned Surface keeps the sender and the process id, and ends the process when destroyed.
async::awaitable<IoResult<Surface>> open(platform::App app, PresenterPlace place, std::uint32_t game_pid,
                                         std::uint64_t epoch) {
  auto contents = contents_folder(place);
  if (!contents) co_return fail(std::move(contents).error());
  std::vector<std::string> command{(*contents / kProgram).string(), (*contents / kPageFolder).string(),
                                   std::to_string(game_pid)};
  // A presenter spawned after this task has gone is killed and reaped, never left running.
  struct Handover {
    std::optional<IoResult<Spawned>> result;
    ~Handover() {
      // Waiting for the process may block, so it happens on its own thread and not on the one that
      // drops the last reference.
      if (result && *result) std::thread(kill_and_reap, **result).detach();
    }
  };
  auto spawning = on_main<std::shared_ptr<Handover>>(app, [command = std::move(command)] {
    auto handover = std::make_shared<Handover>();
    handover->result = spawn(command);
    return handover;
  });
  auto handed = co_await std::move(spawning);
  if (!handed || !*handed || !(*handed)->result)
    co_return fail(io_error(IoErrorKind::Other, "the main thread did not start the presenter"));
  // The result is moved out and then reset to disarm the Handover; left in place, it would kill
  // the presenter that the Surface is about to own.
  auto spawned = std::move(*(*handed)->result);
  (*handed)->result.reset();
  if (!spawned) co_return fail(std::move(spawned).error());
  auto outbox = std::make_shared<Outbox>();
  start_writer(outbox, spawned->input);
  start_reader(app, spawned->output, epoch);
  co_return Surface(Sender(outbox), spawned->pid);
}

}  // namespace orlume::native::purchase
