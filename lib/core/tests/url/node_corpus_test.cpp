// Every corpus input goes through our parser and through Node's WHATWG URL; the two must agree on
// which inputs fail and on every part of those that parse.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orlume/core/json/record.hpp"
#include "orlume/core/url.hpp"

namespace orlume::url {
namespace {

namespace fs = std::filesystem;

// Set by the build; corpus.txt and the Node script are both read from here.
const fs::path test_dir = ORLUME_URL_TEST_DIR;

// What the URL API shows of one parse; a failure has every text empty.
struct Observation {
  // The corpus entry as written, before unescaping, so that an answer can be matched to its entry.
  std::string line;
  bool failure = false;
  std::string href, origin, protocol, username, password, host, hostname, port, pathname, search, hash;

  // Covers line and failure as well as the URL parts.
  bool operator==(const Observation&) const = default;
};

// These names are the agreement with the Node script: each JSON line it prints is read into an
// Observation through them.
constexpr auto describe(json::tag<Observation>) {
  return json::record<Observation>(
      "UrlObservation", json::strict, json::member("line", &Observation::line),
      json::member("failure", &Observation::failure), json::member("href", &Observation::href),
      json::member("origin", &Observation::origin), json::member("protocol", &Observation::protocol),
      json::member("username", &Observation::username), json::member("password", &Observation::password),
      json::member("host", &Observation::host), json::member("hostname", &Observation::hostname),
      json::member("port", &Observation::port), json::member("pathname", &Observation::pathname),
      json::member("search", &Observation::search), json::member("hash", &Observation::hash));
}

// The corpus names characters that a text file cannot hold visibly: {TAB}, {LF}, {CR}, {SP}, {NUL}, {xHH}.
std::string unescape(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> names{
      {{"{TAB}", '\t'}, {"{LF}", '\n'}, {"{CR}", '\r'}, {"{SP}", ' '}, {"{NUL}", '\0'}}};
  std::string out;
  // The position moves only inside the body, by the length of whatever was matched, so replaced
  // text is never scanned again.
  for (std::size_t i = 0; i < text.size();) {
    const auto rest = text.substr(i);
    bool named = false;
    for (const auto& [name, c] : names) {
      if (rest.starts_with(name)) {
        out += c;
        i += name.size();
        named = true;
        break;
      }
    }
    if (named) continue;
    // The first digit ends at 7, which limits this form to ASCII. "{x1F}" gives byte 31 and uses
    // up five characters. Text that fits no form is copied as it stands.
    if (rest.size() >= 5 && rest.starts_with("{x") && rest[4] == '}' && rest[2] >= '0' && rest[2] <= '7') {
      out += static_cast<char>(std::stoi(std::string(rest.substr(2, 2)), nullptr, 16));
      i += 5;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// An entry is an input, optionally followed by a tab and a base URL. The result starts out as a
// failure, so both early returns, for a bad base and for a bad input, report one with every part
// empty.
Observation observe(const std::string& line) {
  Observation seen;
  seen.line = line;
  seen.failure = true;
  const auto tab = line.find('\t');
  std::optional<Url> base;
  // The first real tab is the separator, which is why a tab within an input has to be written
  // {TAB}.
  if (tab != line.npos) {
    auto parsed_base = Url::parse(unescape(std::string_view(line).substr(tab + 1)));
    if (!parsed_base) return seen;
    base = std::move(*parsed_base);
  }
  // Without a tab the position is npos, and substr then takes the whole line.
  const auto url = Url::parse(unescape(std::string_view(line).substr(0, tab)), base ? &*base : nullptr);
  if (!url) return seen;
  // A URL without a port shows an empty string here, as the URL API does.
  return Observation{
      .line = line,
      .failure = false,
      .href = url->href(),
      .origin = url->origin(),
      .protocol = url->protocol(),
      .username = std::string(url->username()),
      .password = std::string(url->password()),
      .host = url->host(),
      .hostname = std::string(url->hostname()),
      .port = url->port() ? std::to_string(*url->port()) : "",
      .pathname = url->pathname(),
      .search = url->search(),
      .hash = url->hash(),
  };
}

std::vector<std::string> corpus_entries() {
  std::vector<std::string> entries;
  std::ifstream file(test_dir / "corpus.txt");
  for (std::string line; std::getline(file, line);) {
    // Blank lines and ";;" comments give no entry. The Node script has to skip the same ones,
    // since answers are matched by position.
    if (!line.empty() && !line.starts_with(";;")) entries.push_back(line);
  }
  return entries;
}

std::optional<fs::path> find_node() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const auto candidate = fs::path(dirs.substr(0, colon)) / "node";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    // After the last directory the view becomes empty, which ends the loop.
    dirs = colon == dirs.npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return std::nullopt;
}

// Node's answers, one JSON line per corpus entry.
std::vector<std::string> run_node(const fs::path& node) {
  const auto command = node.string() + " '" + (test_dir / "node_url_results.mjs").string() + "' '" +
                       (test_dir / "corpus.txt").string() + "'";
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  // No answers then come back, and the caller's count check fails.
  if (!pipe) return lines;
  std::string line;
  // An int, so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
    } else {
      // Hands the finished line over and leaves an empty one for the next. Text after the last
      // newline is not kept.
      lines.push_back(std::exchange(line, {}));
    }
  }
  // A failed script is reported here, but the lines read so far are still returned.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return lines;
}

// Explains a mismatch in the failure message; the verdict comes from the equality operator. A text
// member added to Observation needs a row here to be named in the message.
std::string difference(const Observation& ours, const Observation& node) {
  static constexpr std::array<std::pair<std::string_view, std::string Observation::*>, 11> fields{{
      {"href", &Observation::href},
      {"origin", &Observation::origin},
      {"protocol", &Observation::protocol},
      {"username", &Observation::username},
      {"password", &Observation::password},
      {"host", &Observation::host},
      {"hostname", &Observation::hostname},
      {"port", &Observation::port},
      {"pathname", &Observation::pathname},
      {"search", &Observation::search},
      {"hash", &Observation::hash},
  }};
  std::string out;
  if (ours.failure != node.failure) out += ours.failure ? " we fail, Node parses;" : " we parse, Node fails;";
  for (const auto& [name, field] : fields) {
    if (ours.*field != node.*field) {
      out += " " + std::string(name) + ": ours \"" + ours.*field + "\", Node \"" + node.*field + "\";";
    }
  }
  return out;
}

TEST(UrlNodeCorpus, EveryInputParsesAsNodesWhatwgUrlParsesIt) {
  const auto node = find_node();
  if (!node) GTEST_SKIP() << "node is not installed";
  const auto entries = corpus_entries();
  // A corpus file that cannot be opened gives no entries, and without this floor the loop would
  // pass having compared nothing.
  ASSERT_GE(entries.size(), 300u);
  const auto answers = run_node(*node);
  // Equal counts are needed before the loop indexes both lists with one counter.
  ASSERT_EQ(answers.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto expected = json::read_text<Observation>(answers[i]);
    ASSERT_TRUE(expected.has_value()) << answers[i];
    // Guards the pairing by position: if the two sides split the file differently, the test stops
    // here instead of reporting false differences between the parsers.
    ASSERT_EQ(expected->line, entries[i]) << "Node read the corpus differently";
    const auto ours = observe(entries[i]);
    EXPECT_EQ(ours, *expected) << entries[i] << ":" << difference(ours, *expected);
  }
}

}  // namespace
}  // namespace orlume::url
