/*
 * Runs a Node script over envelopes and returns the JSON it prints, one value per line of output.
 * vendor_parse first makes sure the npm packages are present, then writes each envelope to a
 * numbered file in the scratch folder and passes the paths, in order, on one shell command line. A
 * failed command or an unparsable line comes back as an error text that includes the captured
 * output.
 */
#include "vendor_parser.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>

#include "orlume/core/json/parse.hpp"

namespace orlume::crash::testing {
namespace {

const std::filesystem::path kNodeFolder = std::filesystem::path(ORLUME_SOURCE_DIR) / "lib/crash/tests/node";

std::string quoted(const std::string& text) {
  std::string out = "'";
  // Within single quotes the shell treats only the quote itself specially, so a quote closes the
  // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

Result<std::string, std::string> run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) return fail(std::string("cannot run: ") + command);
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof(buffer), pipe.get())) out.append(buffer, n);
  // release() keeps the deleter from closing the pipe a second time; the deleter is there for an
  // exception while reading.
  if (pclose(pipe.release()) != 0) return fail("failed: " + command + "\n" + out);
  return out;
}

// Installs the locked packages once when they are missing.
Result<void, std::string> ensure_installed() {
  static std::once_flag once;
  // Kept for the whole process: after a failed install, later calls return the same error without
  // running npm again.
  static Result<void, std::string> outcome;
  std::call_once(once, [] {
    if (std::filesystem::exists(kNodeFolder / "node_modules/@sentry/core")) return;
    auto installed = run("cd " + quoted(kNodeFolder.string()) + " && npm ci --no-audit --no-fund 2>&1");
    if (!installed) outcome = fail(installed.error());
  });
  return outcome;
}

}  // namespace

std::optional<std::string> vendor_parser_missing() {
  if (std::system("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1") != 0)
    return "node and npm are not installed: the vendor's envelope parser cannot run";
  return std::nullopt;
}

Result<std::vector<json::Value>, std::string> vendor_parse(const std::vector<std::string>& envelopes,
                                                           const std::filesystem::path& scratch) {
  ORLUME_TRY(ensure_installed());
  std::string command = "node " + quoted((kNodeFolder / "parse_envelope.mjs").string());
  for (std::size_t i = 0; i < envelopes.size(); ++i) {
    const auto path = scratch / ("envelope-" + std::to_string(i));
    std::ofstream(path, std::ios::binary) << envelopes[i];
    command += " " + quoted(path.string());
  }
  const std::string out = ORLUME_TRY(run(command + " 2>&1"));
  std::vector<json::Value> parsed;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    // Without a final newline, end is npos, and substr clamps the huge length to what is left.
    auto value = json::parse(std::string_view(out).substr(start, end - start));
    if (!value) return fail("vendor parser printed: " + out);
    parsed.push_back(std::move(*value));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parsed;
}

}  // namespace orlume::crash::testing
