#pragma once
// The shared state behind App, Window, Channel and Host handles.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "orlume/platform/app_info.hpp"
#include "orlume/platform/backend.hpp"
#include "orlume/platform/builder.hpp"

namespace orlume::platform::detail {

struct WebViewRecord {
  std::string window;
  std::string url;
  std::uint64_t page = 0;
};

struct ChannelLink {
  std::weak_ptr<AppCore> core;
  std::string webview;
  std::uint64_t page = 0;
  std::uint64_t id = 0;
  std::mutex order;  // one send at a time keeps the send order
};

class AppCore : public std::enable_shared_from_this<AppCore> {
 public:
  std::unique_ptr<Backend> backend;
  Services services;
  Hooks hooks;
  std::optional<AppInfo> app_info;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states;

  // Runs work on the main thread and waits for its result; directly when already there.
  template <typename T>
  PlatformResult<T> call_on_main(std::move_only_function<PlatformResult<T>()> work);

  // --- registry of windows and web views ---
  void add_window(const WindowSpec& spec);
  void add_webview(const WebViewSpec& spec);
  void forget_window(std::string_view window);
  void forget_webview(std::string_view webview);
  [[nodiscard]] bool has_window(std::string_view window) const;
  [[nodiscard]] bool has_webview(std::string_view webview) const;
  [[nodiscard]] std::optional<Caller> caller(std::string_view webview) const;
  [[nodiscard]] bool page_current(std::string_view webview, std::uint64_t page) const;
  [[nodiscard]] std::vector<std::string> window_labels() const;
  [[nodiscard]] std::vector<std::string> webview_labels() const;
  void page_loaded(std::string_view webview, std::string_view url);

  // --- shared rules, main thread ---
  void dispatch(PageCall call);
  // A close request: runs the hook and, unless prevented, destroys the window. True when closed.
  bool request_close(std::string_view window);
  void window_destroyed(std::string_view window);
  void run_window_hook(std::string_view window, WindowEvent& event);
  bool exit_requested(int code);

  PlatformResult<void> deliver(std::string_view webview, PageMessage message) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, bool, std::less<>> windows_;
  std::map<std::string, WebViewRecord, std::less<>> webviews_;
};

template <typename T>
PlatformResult<T> AppCore::call_on_main(std::move_only_function<PlatformResult<T>()> work) {
  if (backend->on_main_thread_impl()) return work();
  struct Slot {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<PlatformResult<T>> result;
    void set(PlatformResult<T> value) {
      std::lock_guard lock(mutex);
      if (!result) result.emplace(std::move(value));
      done.notify_all();
    }
  };
  // Answers "loop gone" when the backend drops the task without running it.
  struct Task {
    std::shared_ptr<Slot> slot;
    std::move_only_function<PlatformResult<T>()> work;
    Task(std::shared_ptr<Slot> s, std::move_only_function<PlatformResult<T>()> w)
        : slot(std::move(s)), work(std::move(w)) {}
    Task(Task&&) noexcept = default;
    ~Task() {
      if (slot) slot->set(fail(Error{kLoopGone}));
    }
    void operator()() {
      slot->set(work());
      slot.reset();
    }
  };
  auto slot = std::make_shared<Slot>();
  (void)backend->post_impl(Task(slot, std::move(work)));
  std::unique_lock lock(slot->mutex);
  slot->done.wait(lock, [&] { return slot->result.has_value(); });
  return std::move(*slot->result);
}

// A Services set where every missing service fails with "NAME is not available".
Services complete_services(Services services);

}  // namespace orlume::platform::detail
