/*
 * Writes a header and then one section per log file into a newly emptied output file, passing each
 * log line through redact() on the way. export_logs takes the components in a fixed order and lets
 * write_section copy each file through the shared Output. A failed write ends the export with its
 * error. finish() must be the last call, because buffered text may reach the file, or fail to,
 * only there.
 */
#include "orlume/diagnostics/export.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

#include "orlume/diagnostics/files.hpp"
#include "orlume/diagnostics/redact.hpp"
#include "utf8.hpp"

namespace orlume::diagnostics {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> kComponents{"app", "helper"};
constexpr std::size_t kBufferBytes = 8 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class Output {
 public:
  explicit Output(File file) : file_(std::move(file)) {
    // setvbuf has to come before the first write to the stream.
    std::setvbuf(file_.get(), nullptr, _IOFBF, kBufferBytes);
  }

  IoResult<void> write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) return fail(last_error());
    return {};
  }

  IoResult<void> finish() {
    if (std::fflush(file_.get()) != 0) return fail(last_error());
    // fclose frees the stream even when it reports an error, so ownership is released first and
    // the destructor does not close it again.
    if (std::fclose(file_.release()) != 0) return fail(last_error());
    return {};
  }

 private:
  static IoError last_error() {
    return errno != 0 ? IoError::from_errno(errno) : io_error(IoErrorKind::Other, "write failed");
  }
  File file_;
};

std::string heading_name(const fs::path& path, std::string_view component) {
  std::string name = path.filename().string();
  if (name.empty() || !is_valid_utf8(name)) return std::string(component);
  return name;
}

// One section: the heading and every readable line, redacted.
IoResult<void> write_section(Output& output, const fs::path& path, std::string_view component,
                             const std::optional<std::string>& home) {
  std::ifstream input(path, std::ios::binary);
  // Leaves before the heading is written, so a log that cannot be opened leaves no trace in the
  // export.
  if (!input) return {};
  ORLUME_TRY(output.write("\n== "));
  ORLUME_TRY(output.write(heading_name(path, component)));
  ORLUME_TRY(output.write("\n"));
  std::string line;
  while (std::getline(input, line)) {
    if (line.ends_with('\r')) line.pop_back();
    // Ends this section only: the lines already copied stay, and the export goes on with the next
    // file.
    if (!is_valid_utf8(line)) break;
    ORLUME_TRY(output.write(redact(line, home)));
    ORLUME_TRY(output.write("\n"));
  }
  return {};
}

}  // namespace

IoResult<void> export_logs(const fs::path& base, const fs::path& out) {
  return export_logs(base, out, home());
}

IoResult<void> export_logs(const fs::path& base, const fs::path& out,
                           const std::optional<std::string>& home) {
  fs::path dir = directory(base);
  // Mode "w" empties an existing file at once, so a later failure leaves a partial export, not the
  // old content.
  File file(std::fopen(out.c_str(), "wbe"));
  if (!file) return fail(IoError::from_errno(errno));
  Output output(std::move(file));
  ORLUME_TRY(output.write(kExportHeader));
  for (std::string_view component : kComponents) {
    for (const fs::path& path : files_oldest_first(dir, component)) {
      ORLUME_TRY(write_section(output, path, component, home));
    }
  }
  return output.finish();
}

}  // namespace orlume::diagnostics
