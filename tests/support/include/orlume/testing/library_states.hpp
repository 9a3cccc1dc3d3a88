#pragma once
// Library states as the daemon sends them, for tests that feed the stand-in daemon or read them back:
// every required member present, the items built from the few members a test is about.

#include <string>
#include <string_view>
#include <vector>

namespace orlume::testing {

struct LibraryItemText {
  std::string game_id = "game-1";
  std::string status = "complete";
  std::string launch = "idle";
  bool installed = true;
  std::string title = "Game";
};

inline std::string library_item(const LibraryItemText& item) {
  return R"({"gameId":")" + item.game_id + R"(","title":")" + item.title + R"(","status":")" + item.status +
         R"(","received":0,"total":0,"installedSize":0,"launch":")" + item.launch +
         R"(","bytesPerSecond":0,"installed":)" + (item.installed ? "true" : "false") +
         R"(,"updateAvailable":false,"updateMode":"automatic","lastPlayed":0,"playSeconds":0,"favorite":false,)"
         R"("collections":[],"priority":0})";
}

// A whole snapshot holding these items (each as library_item writes it).
inline std::string library_snapshot(const std::vector<std::string>& items, int revision = 1,
                                    std::string_view player = "player-1", bool notifications = false) {
  std::string list;
  for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
  return R"({"revision":)" + std::to_string(revision) + R"(,"playerId":")" + std::string(player) +
         R"(","target":null,"items":[)" + list + R"(],"updates":[],"preferences":{"notifications":)" +
         (notifications ? "true" : "false") +
         R"(,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false},)"
         R"("storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/games"},)"
         R"("checkingUpdates":false,"movingStorage":false,"managementProblem":null})";
}

}  // namespace orlume::testing
