#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "orlume/platform/gtk/autostart.hpp"

namespace orlume::platform::gtk {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";

// The escapes of a Desktop Entry "string" value.
std::string escape_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

Error io_error(std::string_view what, const std::filesystem::path& file, int code) {
  return Error{std::string(what) + " " + file.string() + ": " + std::strerror(code)};
}

PlatformResult<void> write_all(int fd, std::string_view text, const std::filesystem::path& file) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail(io_error("cannot write", file, errno));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

std::string desktop_exec_argument(std::string_view argument) {
  std::string text;
  for (char c : argument) {
    if (c == '%') {
      text += "%%";
    } else {
      text.push_back(c);
    }
  }
  if (!argument.empty() && text.find_first_of(kReserved) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string autostart_entry_text(const AutostartEntry& entry) {
  std::string exec = desktop_exec_argument(entry.program);
  for (const auto& arg : entry.args) exec += " " + desktop_exec_argument(arg);
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=" + escape_value(entry.name) + "\n";
  text += "Exec=" + escape_value(exec) + "\n";
  text += "Terminal=false\n";
  text += "NoDisplay=true\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

Result<std::filesystem::path, std::string> autostart_entry_path(std::string_view application_id) {
  std::filesystem::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg == '/') {
    config = xdg;
  } else if (home && *home == '/') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return fail(std::string("no configuration folder: neither XDG_CONFIG_HOME nor HOME is set"));
  }
  return config / "autostart" / (std::string(application_id) + ".desktop");
}

XdgAutostart::XdgAutostart(std::filesystem::path file, AutostartEntry entry)
    : file_(std::move(file)), entry_(std::move(entry)) {}

PlatformResult<void> XdgAutostart::enable() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return fail(Error{"cannot create " + file_.parent_path().string() + ": " + error.message()});
  // Written beside and renamed over, so a reader never sees half an entry.
  const auto temporary = std::filesystem::path(file_.string() + ".tmp");
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(io_error("cannot create", temporary, errno));
  auto written = write_all(fd, autostart_entry_text(entry_), temporary);
  if (::close(fd) != 0 && written) written = fail(io_error("cannot write", temporary, errno));
  if (written && ::rename(temporary.c_str(), file_.c_str()) != 0)
    written = fail(io_error("cannot rename", temporary, errno));
  if (!written) ::unlink(temporary.c_str());
  return written;
}

PlatformResult<void> XdgAutostart::disable() {
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) return fail(io_error("cannot remove", file_, errno));
  return {};
}

PlatformResult<bool> XdgAutostart::is_enabled() {
  std::error_code error;
  bool exists = std::filesystem::is_regular_file(file_, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    return fail(Error{"cannot read " + file_.string() + ": " + error.message()});
  }
  return exists;
}

}  // namespace orlume::platform::gtk
