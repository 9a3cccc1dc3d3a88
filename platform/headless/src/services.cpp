// Recording plugins: each call lands in the journal; scripted answers and failures come from the
// test through the backend.

#include "shared.hpp"

namespace orlume::platform::headless {

namespace {

using Done = std::move_only_function<void(std::optional<std::string>)>;

// Plain base holding what the recording services have in common. Both pointers start empty and are
// filled by recorder() before the service is handed out.
struct Recorder {
  std::shared_ptr<Backend::Shared> shared;
  std::shared_ptr<Journal> journal;
};

struct RecordingOpener final : Opener, Recorder {
  PlatformResult<void> open_url(const std::string& url) override {
    // The failure check comes before the journal, so a refused URL leaves no Opened entry.
    if (shared->opener_fails) return fail(Error{"the opener refused " + url});
    journal->add(entry::Opened{url});
    return {};
  }
};

struct RecordingNotifier final : Notifier, Recorder {
  PlatformResult<void> notify(const Notification& notification) override {
    journal->add(entry::Notified{notification.title, notification.body});
    return {};
  }
};

// The answer comes through the main-thread queue, never inside the caller's own call.
struct RecordingDialogs final : Dialogs, Recorder {
  // Wraps the callback and its answer into one task for the queue. Once the backend has exited,
  // post() refuses the task, and done is destroyed without being called.
  void deliver(Done done, std::optional<std::string> answer) {
    struct Deliver {
      Done done;
      std::optional<std::string> answer;
      // Moves the answer out, so the task is good for one run.
      void operator()() { done(std::move(answer)); }
    };
    (void)shared->post(Deliver{std::move(done), std::move(answer)});
  }
  // The scripted answer is taken at the moment of the request, not at delivery, so answers pair
  // with dialogs in the order they were asked for. With no scripted answer left, the dialog is
  // answered with nullopt.
  void answer(entry::Dialog dialog, Done done) {
    journal->add(std::move(dialog));
    deliver(std::move(done), shared->next_dialog_answer());
  }
  void message(MessageDialog dialog, Done done) override {
    // Refused as the GTK backend refuses it: never shown, answered as dismissed.
    if (!message_dialog_allowed(dialog)) return deliver(std::move(done), std::nullopt);
    answer(entry::Dialog{"message", dialog.title, dialog.message, dialog.buttons}, std::move(done));
  }
  void pick_folder(FolderDialog dialog, Done done) override {
    answer(entry::Dialog{"folder", dialog.title, {}, {}}, std::move(done));
  }
  void save_file(SaveDialog dialog, Done done) override {
    answer(entry::Dialog{"save", dialog.title, dialog.file_name, {}, std::move(dialog.filters)},
           std::move(done));
  }
};

// Keeps the setting in this object alone: it starts off, and a new backend's services start off
// again.
struct MemoryAutostart final : Autostart {
  std::atomic<bool> enabled{false};
  IoResult<void> enable() override {
    enabled = true;
    return {};
  }
  IoResult<void> disable() override {
    enabled = false;
    return {};
  }
  IoResult<bool> is_enabled() override { return enabled.load(); }
};

// Headless runs are never single-instance: every process is the first.
struct AlwaysFirst final : SingleInstance {
  // The callback is dropped uncalled, so no later launch is ever passed on.
  IoResult<bool> claim(const LaunchRequest&, std::move_only_function<void(LaunchRequest)>) override {
    return true;
  }
};

// Collects ids depth first, a parent before its children. An item without an id is skipped but its
// children still count: a with children b and an unnamed item holding c, followed by d, gives a,
// b, c, d.
std::vector<std::string> item_ids(const std::vector<MenuItem>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) {
    if (!item.id.empty()) ids.push_back(item.id);
    for (auto& child : item_ids(item.children)) ids.push_back(std::move(child));
  }
  return ids;
}

struct RecordingMenus final : Menus, Recorder {
  PlatformResult<void> set_app_menu(std::vector<MenuItem> menu) override {
    journal->add(entry::Menu{"app menu", item_ids(menu)});
    return {};
  }
  PlatformResult<void> set_tray(TraySpec tray) override {
    journal->add(entry::Menu{"tray", item_ids(tray.menu)});
    return {};
  }
};

// S must be default-constructible and have Recorder's two members, since they are assigned after
// construction.
template <typename S>
std::shared_ptr<S> recorder(const std::shared_ptr<Backend::Shared>& shared,
                            const std::shared_ptr<Journal>& journal) {
  auto service = std::make_shared<S>();
  service->shared = shared;
  service->journal = journal;
  return service;
}

}  // namespace

// The recording services share one journal, so it shows the order of calls across them. Autostart
// and single-instance get neither pointer and leave no entries.
Services make_services(std::shared_ptr<Backend::Shared> shared, std::shared_ptr<Journal> journal) {
  Services services;
  services.opener = recorder<RecordingOpener>(shared, journal);
  services.notifier = recorder<RecordingNotifier>(shared, journal);
  services.dialogs = recorder<RecordingDialogs>(shared, journal);
  services.autostart = std::make_shared<MemoryAutostart>();
  services.single_instance = std::make_shared<AlwaysFirst>();
  services.menus = recorder<RecordingMenus>(shared, journal);
  return services;
}

}  // namespace orlume::platform::headless
