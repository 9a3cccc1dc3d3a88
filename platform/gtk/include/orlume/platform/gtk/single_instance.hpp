#pragma once
// One running instance per user: a Unix socket in a private runtime folder. The first instance
// listens; a later launch connects, hands over its working directory and arguments, waits for the
// acknowledgement and reports that it should end. Peers of another user are refused
// (SO_PEERCRED), and a message above the size cap is dropped.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "orlume/core/io_error.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::platform::gtk {

// $XDG_RUNTIME_DIR/<name>, else /tmp/<name>-<uid>: created 0700; an existing folder must be a
// real folder of ours that nobody else may enter (it is never widened or taken over).
[[nodiscard]] IoResult<std::filesystem::path> runtime_folder(std::string_view name);

class SocketSingleInstance final : public SingleInstance {
 public:
  // `post` runs work on the main thread (false when it cannot).
  using Post = std::function<bool(std::move_only_function<void()>)>;

  SocketSingleInstance(std::string application_id, Post post);
  ~SocketSingleInstance() override;

  IoResult<bool> claim(const LaunchRequest& own,
                       std::move_only_function<void(LaunchRequest)> second) override;

  // The socket, once claim() found or made it.
  [[nodiscard]] std::optional<std::filesystem::path> socket_path() const;

 private:
  void serve(int listener, int wake);
  void handle(int connection);
  void stop();

  std::string application_id_;
  Post post_;
  std::shared_ptr<std::move_only_function<void(LaunchRequest)>> second_;
  std::optional<std::filesystem::path> socket_;
  int wake_[2] = {-1, -1};
  int listener_ = -1;
  std::thread server_;
};

}  // namespace orlume::platform::gtk
