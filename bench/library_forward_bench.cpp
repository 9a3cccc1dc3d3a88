// Forwarding a pushed library state to the page: the daemon's reply body read as a control reply
// (its snapshot through the library records) and the snapshot written anew as the page's status,
// against boost::json parsing and serialising the same bytes, measured in alternating rounds
// (alternating_rounds.hpp) on a snapshot of 1,000 items. The ratio is printed with its spread.

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <string>
#include <variant>

#include "alternating_rounds.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/protocol/read_response.hpp"

namespace bench {

constexpr std::size_t kItems = 1'000;

// Builds one library entry whose variable parts depend only on i, so repeated runs of the program
// measure the same bytes. Item 0 gets null artwork, status complete, a problem with its space
// object, and programs; item 1 gets artwork, status downloading, a null problem and neither extra
// key.
std::string item(std::size_t i) {
  static const char* const status[] = {"complete", "downloading", "queued", "not_installed", "paused"};
  const std::string n = std::to_string(i);
  std::string text =
      R"({"gameId":"game-)" + n + R"(","title":"The Long Road Home \u00e9dition )" + n + R"(",)";
  text += i % 3 == 0 ? R"("artwork":null,)" : R"("artwork":"art/game-)" + n + R"(/key-art",)";
  // The total stays 1,000,000 above received, so no item has more bytes than its total: item 2 has
  // 15838 of 1015838.
  text += R"("status":")" + std::string(status[i % 5]) + R"(","received":)" + std::to_string(i * 7919) +
          R"(,"total":)" + std::to_string(i * 7919 + 1'000'000) + R"(,"installedSize":)" +
          std::to_string(i * 4096) + R"(,"launch":"idle","bytesPerSecond":)" +
          std::to_string(i % 7 * 1'048'576) + R"(,"waiting":null,"problem":)" +
          (i % 11 == 0 ? R"("not_enough_space")" : "null");
  // The same test as for the problem above, so space appears exactly with not_enough_space; in
  // other items the key is absent, not null.
  if (i % 11 == 0)
    text += R"(,"space":{"neededBytes":9000000000,"availableBytes":100,"disk":"Macintosh HD"})";
  if (i % 13 == 0) text += R"(,"programs":["Game.exe","Launcher.exe"])";
  text += R"(,"installed":)" + std::string(i % 2 ? "true" : "false") +
          R"(,"updateAvailable":false,"updateMode":"automatic","lastPlayed":1765800000000,"playSeconds":)" +
          std::to_string(i * 60) + R"(,"favorite":false,"collections":["Favourites","Co-op"],"priority":)" +
          n + "}";
  return text;
}

std::string make_reply() {
  std::string text = R"({"state":"library","version":16,"library":{"revision":42,"playerId":"player-demo",)"
                     R"("target":"macos-arm64","items":[)";
  for (std::size_t i = 0; i < kItems; ++i) text += (i == 0 ? "" : ",") + item(i);
  text +=
      R"(],"updates":[],"preferences":{"notifications":true,"bytesPerSecond":0,"pauseWhilePlaying":true,)"
      R"("scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false},"storage":{"usedBytes":1,"availableBytes":2,)"
      R"("reclaimableBytes":3,"location":"/Games"},"checkingUpdates":false,"movingStorage":false,)"
      R"("managementProblem":null}})";
  return text;
}

}  // namespace bench

int main() {
  using namespace bench;
  // Built once before the rounds, so generating the text is not part of either timing.
  const std::string reply = make_reply();
  constexpr int rounds = 11;
  constexpr int runs = 20;
  std::size_t kit_bytes = 0;
  std::size_t boost_bytes = 0;
  bool read = true;
  const Rounds measured = alternating_rounds(
      2, rounds,
      {[&] {
         return seconds_for(runs, [&] {
           auto response = orlume::protocol::read_response_body(reply);
           // The pointer looks into response, so it is valid only inside this run; it is null when
           // the body did not read or holds another kind of reply.
           const auto* library =
               response ? std::get_if<orlume::protocol::Response::Library>(&*response) : nullptr;
           // Once false this stays false, so one failed run among many still stops the report.
           read = read && library != nullptr;
           if (library == nullptr) return;
           auto written = orlume::json::write(library->library);
           kit_bytes = written ? written->size() : 0;
         });
       },
       [&] {
         return seconds_for(runs, [&] {
           boost::json::value value = boost::json::parse(reply);
           // Only the library member is serialised, to match what the records side writes,
           // although the whole reply is parsed on both sides.
           boost_bytes = boost::json::serialize(value.as_object().at("library")).size();
         });
       }});
  if (!read || kit_bytes == 0) {
    std::printf("the library reply did not read\n");
    return 1;
  }
  const Spread ratio = measured.ratio(0, 1);
  std::printf("library snapshot of %zu items: reply %.1f KiB, page copy %.1f KiB (Boost.JSON's %.1f KiB)\n",
              kItems, static_cast<double>(reply.size()) / 1024, static_cast<double>(kit_bytes) / 1024,
              static_cast<double>(boost_bytes) / 1024);
  // Each median covers 20 runs in seconds; 0.05 s would print as 2.5 ms for one run.
  std::printf("  read as records and written anew %.3f ms, boost::json parse + serialize %.3f ms\n",
              measured.of(0).median / runs * 1e3, measured.of(1).median / runs * 1e3);
  std::printf("  ratio records / boost: %s\n", describe(ratio, rounds).c_str());
  return 0;
}
