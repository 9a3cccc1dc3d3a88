// What the page sees of the offer slot, and the relaunch marker.

#include <fstream>
#include <system_error>

#include "orlume/core/json/record.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native::update {

// The origin must come without a trailing slash, because the path brings its own.
std::string manifest_address(std::string_view origin) {
  return std::string(origin) + "/desktop/production/latest.json";
}

std::optional<Available> offered(const platform::App& app) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr) return std::nullopt;
  // The lock covers the whole reading, so details and phase belong to the same offer; the result
  // is a separate value that outlives the lock.
  std::lock_guard lock(updates->offers_mutex);
  const auto& current = updates->offers.current();
  if (!current) return std::nullopt;
  return current->details.available(offer::phase_of(current->package));
}

void announce(const platform::App& app, const std::optional<Available>& available) {
  (void)emit(app, "main", kEvent, available);
}

// Leaves an empty marker file and returns its path, or nothing when there is no data folder or the
// file could not be made. An existing marker is emptied and counts as success.
std::optional<std::filesystem::path> mark_relaunch(const platform::App& app) {
  Updates* updates = app.state<Updates>();
  if (updates == nullptr || updates->config.local_data.empty()) return std::nullopt;
  std::error_code failure;
  std::filesystem::create_directories(updates->config.local_data, failure);
  if (failure) return std::nullopt;
  auto marker = updates->config.local_data / kMarkerName;
  std::ofstream file(marker, std::ios::binary | std::ios::trunc);
  // Closed before the test, so that a failure to open and a failure to close both show in the
  // stream's state.
  file.close();
  if (!file) return std::nullopt;
  return marker;
}

}  // namespace orlume::native::update
