// Reading reply-shaped documents through the record kit (parse into json::Value, then one record
// description) against boost::json::parse of the same bytes, measured in one run: a 6 MiB reply,
// a 500 KB library and a 64 KB one, generated here. For each, the two are measured in alternating
// rounds (alternating_rounds.hpp); the ratio kit / Boost.JSON is the median of the rounds' ratios,
// printed with its spread. Goal: at most 1.5 for every document.

#include <algorithm>
#include <boost/json/parse.hpp>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "alternating_rounds.hpp"
#include "orlume/core/json/record.hpp"

namespace bench {
namespace json = orlume::json;

enum class LaunchState { idle, updating, starting, running };
constexpr auto describe(json::tag<LaunchState>) {
  return json::enumeration<LaunchState>(
      "LaunchState", json::index_form | json::single_key_form, json::named(LaunchState::idle, "idle"),
      json::named(LaunchState::updating, "updating"), json::named(LaunchState::starting, "starting"),
      json::named(LaunchState::running, "running"));
}

struct Build {
  std::string id;
  std::uint64_t size_bytes = 0;
  bool current = false;
};
constexpr auto describe(json::tag<Build>) {
  return json::record<Build>("Build", json::lenient | json::array_form, json::member("id", &Build::id),
                             json::member("sizeBytes", &Build::size_bytes),
                             json::member("current", &Build::current));
}

struct Game {
  std::string id;
  std::string title;
  std::optional<std::string> artwork;
  std::string developer;
  std::uint64_t size_bytes = 0;
  std::uint32_t play_minutes = 0;
  double rating = 0;
  bool installed = false;
  bool home_eligible = true;
  LaunchState launch = LaunchState::idle;
  std::vector<std::string> tags;
  std::vector<Build> builds;
  std::optional<std::string> last_played_at;
};
constexpr auto describe(json::tag<Game>) {
  return json::record<Game>(
      "Game", json::lenient | json::array_form, json::member("id", &Game::id),
      json::member("title", &Game::title), json::member("artwork", &Game::artwork, json::absent_as_null),
      json::member("developer", &Game::developer), json::member("sizeBytes", &Game::size_bytes),
      json::member("playMinutes", &Game::play_minutes), json::member("rating", &Game::rating),
      json::member("installed", &Game::installed),
      json::member("homeEligible", &Game::home_eligible, json::defaults_to(true)),
      json::member("launch", &Game::launch), json::member("tags", &Game::tags),
      json::member("builds", &Game::builds), json::member("lastPlayedAt", &Game::last_played_at));
}

struct Library {
  std::string state;
  std::uint32_t version = 0;
  std::vector<Game> games;
};
constexpr auto describe(json::tag<Library>) {
  return json::record<Library>("Library", json::lenient, json::member("state", &Library::state),
                               json::member("version", &Library::version),
                               json::member("games", &Library::games));
}

std::string make_document(std::size_t target_bytes) {
  static const char* const launch[] = {"idle", "updating", "starting", "running"};
  std::string text = R"({"state":"library","version":3,"games":[)";
  for (std::size_t i = 0; text.size() < target_bytes; ++i) {
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    text += R"({"id":"game-)" + n + R"(","title":"The Long Road Home \u00e9dition )" + n + R"(",)";
    text +=
        i % 3 == 0 ? R"("artwork":null,)" : R"("artwork":"https://cdn.example.com/art/)" + n + R"(.webp",)";
    text += R"("developer":"Studio )" + std::to_string(i % 97) + R"(","sizeBytes":)" +
            std::to_string(1'000'000 + i * 7919);
    text +=
        R"(,"playMinutes":)" + std::to_string(i % 5000) + R"(,"rating":)" + std::to_string(i % 50) + ".25";
    text +=
        R"(,"installed":)" + std::string(i % 2 ? "true" : "false") + R"(,"homeEligible":true,"launch":")" +
        launch[i % 4] + R"(","tags":["action","indie","co-op"],"builds":[{"id":"b)" + n +
        R"(","sizeBytes":123456789,"current":true},{"id":"a)" + n +
        R"(","sizeBytes":12345678,"current":false}],"lastPlayedAt":"2024-05-01T12:00:00Z","extra":{"x":[1,2,3]}})";
  }
  text += "]}";
  return text;
}

// Enough runs per round that a round of the smallest document still takes milliseconds.
int runs_per_round(std::size_t document_bytes) {
  constexpr std::size_t bytes_per_round = 8 * 1024 * 1024;
  return static_cast<int>(std::max<std::size_t>(1, bytes_per_round / document_bytes));
}

struct Document {
  const char* name;
  std::string text;
};

// Returns whether the document read alike through both.
bool compare(const Document& document) {
  constexpr double goal = 1.5;
  constexpr int rounds = 11;
  const int runs = runs_per_round(document.text.size());
  std::size_t games = 0;
  bool kit_ok = true;
  std::size_t boost_members = 0;
  const Rounds measured = alternating_rounds(
      2, rounds,
      {[&] {
         return seconds_for(runs, [&] {
           auto library = orlume::json::read_text<Library>(document.text);
           kit_ok = kit_ok && library.has_value();
           games = library ? library->games.size() : 0;
         });
       },
       [&] {
         return seconds_for(runs, [&] {
           boost::json::value value = boost::json::parse(document.text);
           boost_members = value.as_object().size();
         });
       },
       [&] {
         return seconds_for(runs, [&] { kit_ok = kit_ok && orlume::json::parse(document.text).has_value(); });
       }});
  if (!kit_ok || boost_members != 3) {
    std::printf("%s: the document did not read\n", document.name);
    return false;
  }
  const Spread kit = measured.ratio(0, 1);
  std::printf("%s: %.1f KiB, %zu games, %d runs per round\n", document.name,
              static_cast<double>(document.text.size()) / 1024, games, runs);
  std::printf("  kit parse + read %.3f ms, parse into json::Value %.3f ms, boost::json::parse %.3f ms\n",
              measured.of(0).median / runs * 1e3, measured.of(2).median / runs * 1e3,
              measured.of(1).median / runs * 1e3);
  std::printf("  ratio kit / boost: %s (goal <= %.1f) %s\n", describe(kit, rounds).c_str(), goal,
              verdict(kit, goal));
  std::printf("  ratio parse only / boost: %s\n", describe(measured.ratio(2, 1), rounds).c_str());
  return true;
}

}  // namespace bench

int main() {
  const bench::Document documents[] = {
      {"6 MiB reply", bench::make_document(6 * 1024 * 1024)},
      {"500 KB library", bench::make_document(500 * 1000)},
      {"64 KB library", bench::make_document(64 * 1000)},
  };
  bool ok = true;
  for (const bench::Document& document : documents) ok = bench::compare(document) && ok;
  return ok ? 0 : 1;
}
