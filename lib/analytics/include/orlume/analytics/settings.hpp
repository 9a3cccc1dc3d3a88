#pragma once
// The sender's build settings: where batches go and the project they count for.

#include <string>

namespace orlume::analytics {

struct SenderSettings {
  std::string host;  // scheme and host; batches go to host + "/batch/"
  std::string project_key;
};

const SenderSettings& built_in_sender_settings();

}  // namespace orlume::analytics
