#pragma once
// What the headless backend saw, in order: windows, page messages, opened URLs, notifications and
// dialogs. Safe to read and wait on from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "orlume/platform/services.hpp"

namespace orlume::platform::headless {

namespace entry {
// "created", "shown", "hidden", "closed", "focused", "unfocused", "fullscreen on", "theme dark", ...
struct Window {
  std::string label;
  std::string change;
  bool operator==(const Window&) const = default;
};
struct Event {
  std::string webview;
  std::string name;
  std::string json;
  bool operator==(const Event&) const = default;
};
struct Channel {
  std::string webview;
  std::uint64_t channel = 0;
  std::string json;
  bool operator==(const Channel&) const = default;
};
struct Answer {
  std::string webview;
  std::uint64_t call = 0;
  bool ok = false;
  std::string json;
  bool operator==(const Answer&) const = default;
};
struct Opened {
  std::string url;
  bool operator==(const Opened&) const = default;
};
struct Notified {
  std::string title;
  std::string body;
  bool operator==(const Notified&) const = default;
};
// kind: "message", "folder" or "save" (whose message is the proposed file name).
struct Dialog {
  std::string kind;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::vector<FileFilter> filters{};  // those a save dialog offered
  bool operator==(const Dialog&) const = default;
};
struct Menu {
  std::string what;  // "app menu" or "tray"
  std::vector<std::string> ids;
  bool operator==(const Menu&) const = default;
};
}  // namespace entry

using Entry = std::variant<entry::Window, entry::Event, entry::Channel, entry::Answer, entry::Opened,
                           entry::Notified, entry::Dialog, entry::Menu>;

class Journal {
 public:
  void add(Entry entry);
  [[nodiscard]] std::vector<Entry> entries() const;
  [[nodiscard]] std::size_t size() const;
  // Entries of one kind, in order.
  template <typename E>
  [[nodiscard]] std::vector<E> all() const {
    std::vector<E> found;
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
      if (auto* match = std::get_if<E>(&e)) found.push_back(*match);
    }
    return found;
  }
  // Waits until `done` holds for the entries or the time runs out; true when it held.
  bool wait_until(const std::function<bool(const std::vector<Entry>&)>& done,
                  std::chrono::milliseconds limit) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Entry> entries_;
};

}  // namespace orlume::platform::headless
