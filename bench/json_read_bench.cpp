// Reading a reply-shaped document through the record kit (parse into json::Value, then one
// record description) against boost::json::parse of the same bytes, measured in one run.
// Prints the ratio kit / Boost.JSON; the goal is at most 2.

#include <algorithm>
#include <boost/json/parse.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

template <typename F>
double best_seconds(int rounds, F&& run) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace bench

int main() {
  const std::string document = bench::make_document(6 * 1024 * 1024);
  std::size_t games = 0;
  bool kit_ok = true;
  const double kit = bench::best_seconds(15, [&] {
    auto library = orlume::json::read_text<bench::Library>(document);
    kit_ok = kit_ok && library.has_value();
    if (library) games = library->games.size();
  });
  const double parse_only =
      bench::best_seconds(15, [&] { kit_ok = kit_ok && orlume::json::parse(document).has_value(); });
  std::size_t boost_members = 0;
  const double boost = bench::best_seconds(15, [&] {
    boost::json::value value = boost::json::parse(document);
    boost_members = value.as_object().size();
  });
  if (!kit_ok || boost_members != 3) {
    std::printf("bench_json: the document did not read\n");
    return 1;
  }
  std::printf("document: %.1f MiB, %zu games\n", static_cast<double>(document.size()) / (1024 * 1024), games);
  std::printf("kit parse + read: %.2f ms\n", kit * 1e3);
  std::printf("  of which parse into json::Value: %.2f ms\n", parse_only * 1e3);
  std::printf("boost::json::parse: %.2f ms\n", boost * 1e3);
  std::printf("ratio kit / boost: %.2f (goal <= 2)\n", kit / boost);
  return 0;
}
