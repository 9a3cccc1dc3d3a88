#pragma once
// The sender task: waits for a backlog or 30 seconds, then posts the queue in batches of up to 20
// to the batch endpoint, with up to three attempts per batch and a growing back-off.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orlume/analytics/event.hpp"
#include "orlume/analytics/settings.hpp"
#include "orlume/analytics/shared.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/result.hpp"

namespace orlume::analytics {

inline constexpr std::chrono::seconds IDLE_WAIT{30};
inline constexpr std::chrono::seconds REQUEST_TIMEOUT{10};
inline constexpr unsigned ATTEMPTS_PER_BATCH = 3;

// 30 s times 2^(failures - 1), at most 1,800 s; 0 counts as 1.
[[nodiscard]] std::chrono::seconds retry_after(std::uint32_t failures);

enum class Pause { idle, back_off };

// The sender's waits. Tests substitute a faster one that notes each wait.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Cancellable: the idle wait races it against the wake-up.
  virtual async::awaitable<void> sleep(std::chrono::milliseconds duration, Pause why) = 0;
};

class SteadySleeper final : public Sleeper {
 public:
  async::awaitable<void> sleep(std::chrono::milliseconds duration, Pause why) override;
};

[[nodiscard]] Result<std::string, json::WriteError> batch_body(const Batch& batch,
                                                               std::string_view project_key);

struct Delivery {
  SenderSettings settings;
  async::Runtime* runtime = nullptr;  // its blocking pool runs the HTTP requests
  std::shared_ptr<Sleeper> sleeper = std::make_shared<SteadySleeper>();
  std::chrono::milliseconds request_timeout = REQUEST_TIMEOUT;
};

// Runs until the process ends; ends early only when no HTTP client can be built.
async::awaitable<void> deliver(std::shared_ptr<Shared> shared, Delivery delivery);

}  // namespace orlume::analytics
