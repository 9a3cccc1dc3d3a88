/*
 * Turns a program, its arguments and a name into desktop entry text, and adds, removes or looks
 * for that text as a file in the user's autostart folder. autostart_entry_path derives a path from
 * the environment, while the class works on whatever path its constructor was given. Enabling
 * renders the entry and puts the finished file in place by rename. No flag is kept in memory: the
 * file's presence on disk is what counts as enabled.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "orlume/core/file_io.hpp"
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

// The failure errno holds after `what` was done to `file`.
IoError errno_error(std::string_view what, const std::filesystem::path& file) {
  return with_context(IoError::from_errno(errno), std::string(what) + " " + file.string());
}

}  // namespace

// A percent sign is doubled because Exec reads a single one as the start of a field code. It
// forces no quotes, so `50%` becomes `50%%`. An empty argument becomes `""`, or it would vanish
// from the command line.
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
    // These four stay special inside double quotes; for the other characters in kReserved the
    // quotes alone are enough.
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
  // Two layers of escaping: `a$b` is first quoted as `"a\$b"` and then written as `"a\\$b"`,
  // because a reader undoes the string escapes before it splits the command.
  text += "Exec=" + escape_value(exec) + "\n";
  text += "Terminal=false\n";
  text += "NoDisplay=true\n";
  text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

IoResult<std::filesystem::path> autostart_entry_path(std::string_view application_id) {
  std::filesystem::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // An empty or relative value counts as unset, so the result never depends on the working
  // directory.
  if (xdg && *xdg == '/') {
    config = xdg;
  } else if (home && *home == '/') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return fail(
        io_error(IoErrorKind::NotFound, "no configuration folder: neither XDG_CONFIG_HOME nor HOME is set"));
  }
  return config / "autostart" / (std::string(application_id) + ".desktop");
}

XdgAutostart::XdgAutostart(std::filesystem::path file, AutostartEntry entry)
    : file_(std::move(file)), entry_(std::move(entry)) {}

IoResult<void> XdgAutostart::enable() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error)
    return fail(
        with_context(IoError::from_error_code(error), "cannot create " + file_.parent_path().string()));
  // Written beside and renamed over, so a reader never sees half an entry.
  const auto temporary = std::filesystem::path(file_.string() + ".tmp");
  IoResult<void> written = write_file(temporary, autostart_entry_text(entry_), 0644);
  if (!written)
    written = fail(with_context(std::move(written.error()), "cannot write " + temporary.string()));
  // The temporary file lies in the same folder, hence on the same file system, which rename needs
  // to replace the old entry in one step.
  if (written && ::rename(temporary.c_str(), file_.c_str()) != 0)
    written = fail(errno_error("cannot rename", temporary));
  if (!written) ::unlink(temporary.c_str());
  return written;
}

IoResult<void> XdgAutostart::disable() {
  // A file that is already gone counts as success, so disabling twice is fine.
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) return fail(errno_error("cannot remove", file_));
  return {};
}

IoResult<bool> XdgAutostart::is_enabled() {
  std::error_code error;
  bool exists = std::filesystem::is_regular_file(file_, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    return fail(with_context(IoError::from_error_code(error), "cannot read " + file_.string()));
  }
  return exists;
}

}  // namespace orlume::platform::gtk
