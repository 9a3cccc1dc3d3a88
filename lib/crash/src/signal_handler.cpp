// The fatal-signal handler. Everything it touches is prepared at installation: the report path,
// the header lines, the image list and an alternate stack (so a stack overflow can be reported).
// Inside the handler only async-signal-safe calls are made: open, write, close, raise, and
// backtrace, whose unwinder library is loaded at installation by a first call.

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>

#include "orlume/crash/native_report.hpp"
#include "orlume/diagnostics/files.hpp"

namespace orlume::crash {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kMaxFrames = 128;
constexpr std::size_t kAlternateStack = 64 * 1024;

std::array<char, 4096> report_path{};
std::array<char, 1024> header_lines{};
std::array<char, 64 * 1024> image_lines{};
std::size_t header_size = 0;
std::size_t images_size = 0;
std::array<char, 2048> message_line{};
std::atomic<std::size_t> message_size{0};
std::atomic<bool> reported{false};

// The handler's own formatting: no locale, no allocation.
struct Line {
  std::array<char, 128> text{};
  std::size_t size = 0;

  void add(const char* s) {
    while (*s != '\0' && size < text.size()) text[size++] = *s++;
  }
  void add_hex(std::uintptr_t value) {
    add("0x");
    char digits[2 * sizeof(value)];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value & 0xf];
      value >>= 4;
    } while (value != 0);
    while (n > 0 && size < text.size()) text[size++] = digits[--n];
  }
  void add_decimal(long value) {
    if (value < 0) {
      add("-");
      value = -value;
    }
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n > 0 && size < text.size()) text[size++] = digits[--n];
  }
};

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void write_line(int fd, const Line& line) {
  write_all(fd, line.text.data(), line.size);
}

std::uintptr_t faulting_pc(void* context) {
  if (context == nullptr) return 0;
  return static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
}

void write_frames(int fd, std::uintptr_t pc) {
  std::array<void*, kMaxFrames> addresses{};
  const int count = backtrace(addresses.data(), kMaxFrames);
  // The handler and the kernel's return trampoline come first; the crash starts at the faulting pc.
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<std::uintptr_t>(addresses[i]) == pc) {
      first = i + 1;
      break;
    }
  }
  if (pc != 0) {
    Line line;
    line.add("frame ");
    line.add_hex(pc);
    line.add("\n");
    write_line(fd, line);
  }
  for (int i = first; i < count; ++i) {
    Line line;
    line.add("frame ");
    line.add_hex(reinterpret_cast<std::uintptr_t>(addresses[i]));
    line.add("\n");
    write_line(fd, line);
  }
}

void write_report_file(int signal_number, const siginfo_t* info, void* context) {
  const int fd = open(report_path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  write_all(fd, header_lines.data(), header_size);
  Line line;
  line.add("signal ");
  line.add_decimal(signal_number);
  line.add(" ");
  line.add_decimal(info != nullptr ? info->si_code : 0);
  line.add(" ");
  line.add_hex(info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0);
  line.add("\n");
  write_line(fd, line);
  write_all(fd, message_line.data(), message_size.load());
  write_frames(fd, faulting_pc(context));
  write_all(fd, image_lines.data(), images_size);
  close(fd);
}

void on_fatal_signal(int signal_number, siginfo_t* info, void* context) {
  if (!reported.exchange(true)) write_report_file(signal_number, info, context);
  // SA_RESETHAND restored the default action; raising again ends the process with this signal
  // (a fault would also recur on return, but a signal sent by kill would not).
  raise(signal_number);
}

bool copy_into(std::span<char> out, std::size_t& size, std::string_view text) {
  if (text.size() >= out.size()) return false;
  std::memcpy(out.data(), text.data(), text.size());
  out[text.size()] = '\0';
  size = text.size();
  return true;
}

// The image lines, cut at a line end when the process has more images than room.
std::string image_text(const std::vector<LoadedImage>& images, std::size_t room) {
  NativeCrash only_images;
  only_images.images = images;
  std::string text = write_report(only_images);
  // write_report starts with the header lines; keep the image lines only.
  const std::size_t first = text.find("image ");
  if (first == std::string::npos) return {};
  text.erase(0, first);
  if (text.size() >= room) text.erase(text.rfind('\n', room - 2) + 1);
  return text;
}

IoResult<void> install_alternate_stack() {
  static std::array<char, kAlternateStack> stack_memory{};
  stack_t stack{};
  stack.ss_sp = stack_memory.data();
  stack.ss_size = stack_memory.size();
  if (sigaltstack(&stack, nullptr) != 0) return fail(IoError::from_errno(errno));
  return {};
}

}  // namespace

void mark_crash_reported() {
  reported.store(true);
}

void remember_panic_message(std::string_view message) {
  std::string line = "message " + std::string(message.substr(0, message_line.size() - 16));
  std::ranges::replace(line, '\n', ' ');
  std::ranges::replace(line, '\r', ' ');
  line += '\n';
  message_size.store(0);
  std::memcpy(message_line.data(), line.data(), line.size());
  message_size.store(line.size());
}

IoResult<void> install_signal_handlers(const std::filesystem::path& folder, std::string_view process,
                                       std::string_view release) {
  // The folder lives in the control directory, which must stay private: every missing level is made
  // 0700, and an existing one is left as it is.
  ORLUME_TRY(diagnostics::create_private_directories(folder));

  const std::string path =
      (folder / (std::string(process) + "-" + std::to_string(getpid()) + ".crash")).string();
  NativeCrash header{.process = std::string(process), .release = std::string(release)};
  std::string header_text = write_report(header);
  std::size_t path_size = 0;
  if (!copy_into(report_path, path_size, path) || !copy_into(header_lines, header_size, header_text) ||
      !copy_into(image_lines, images_size, image_text(loaded_images(), image_lines.size())))
    return fail(io_error(IoErrorKind::InvalidInput, "crash report set-up does not fit"));

  std::array<void*, 4> warm_up{};
  backtrace(warm_up.data(), static_cast<int>(warm_up.size()));
  ORLUME_TRY(install_alternate_stack());

  struct sigaction action {};
  action.sa_sigaction = &on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kFatalSignals) {
    if (sigaction(signal_number, &action, nullptr) != 0) return fail(IoError::from_errno(errno));
  }
  return {};
}

}  // namespace orlume::crash
