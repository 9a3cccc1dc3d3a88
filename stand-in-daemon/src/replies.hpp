#pragma once
// What the daemon answers to one request body, and the bytes each reply goes out as under the
// chosen scenario.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "demo_data.hpp"
#include "orlume/protocol/response.hpp"
#include "scenario.hpp"

namespace orlume::stand_in {

struct Identity {
  pid_t pid = 0;
  std::string instance;
};

struct Answer {
  std::vector<protocol::Response> replies;  // the first answers, the rest are pushes
  std::uint32_t push_interval_ms = 0;
};

// watch gets `ready`; the four state watches get their demo feed; anything else, and a body that
// is not a readable request, gets `rejected` with "invalid_request".
Answer answer_to(std::string_view request_body, const DemoData& data, const Identity& self,
                 Scenario scenario);

// One reply as frame bytes, spoiled the way the scenario asks.
std::string frame_bytes(const protocol::Response& reply, Scenario scenario);

}  // namespace orlume::stand_in
