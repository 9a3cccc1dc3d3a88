#pragma once
// The display-free backend: a real backend of the framework (same permission check, dispatcher
// and answer rules) whose windows are records. Tests and orlume-probe drive it like a page would:
// calls, page loads, focus changes, close requests and scripted dialog answers.
//
// The main thread is the thread that runs pump(), run_for(), run_until() or App::run().

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "orlume/platform/backend.hpp"
#include "orlume/platform/headless/journal.hpp"

namespace orlume::platform::headless {

struct WindowRecord {
  WindowSpec spec;
  WindowState state;
  std::optional<Theme> theme;
  std::optional<Color> background;
  ContentSize content{spec.width, spec.height, 1};
};

// A web view placed inside a window.
struct WebViewRecord {
  WebViewSpec spec;
  Rect frame{spec.x, spec.y, spec.width, spec.height};
  bool visible = true;
};

class Backend final : public platform::Backend {
 public:
  Backend();
  ~Backend() override;

  [[nodiscard]] const std::shared_ptr<Journal>& journal() const { return journal_; }

  // --- acting as pages and as the user (any thread; the work runs on the main thread) ---
  // Calls a command from a web view; the answer lands in the journal as entry::Answer with the
  // returned call id.
  std::uint64_t invoke(std::string webview, std::string command, std::string args_json);
  // A fresh channel id for a call's arguments ("__CHANNEL__:<id>").
  std::uint64_t new_channel_id();
  void load_page(std::string webview, std::string url);
  // The page of a window's own web view asks to go to `url`: the window's navigation filter decides,
  // as a real web view's would. Refused, the journal notes "refused <url>"; allowed, the page loads.
  void page_navigates(std::string webview, std::string url);
  // The page of a web view asks for a new window, or starts a download: both are refused, and the
  // journal notes "refused new window" or "refused download <url>".
  void page_opens_window(std::string webview);
  void page_downloads(std::string webview, std::string url);
  // The window system gives a window's content a new size or scale factor.
  void resize_content(std::string window, ContentSize size);
  void set_focus(std::string window, bool focused);
  void user_closes(std::string window);
  void choose_menu_item(std::string id);
  // Answers for the next dialogs, in order; an empty queue answers "dismissed".
  void script_dialog_answer(std::optional<std::string> answer);
  // Whether opening URLs fails from now on.
  void set_opener_fails(bool fails);

  // --- running the main-thread queue on the calling thread ---
  // How many tasks wait in the main-thread queue.
  [[nodiscard]] std::size_t queued() const;
  // Runs the task at the head of the queue, if there is one; whether there was.
  bool run_next();
  void pump();
  // Runs queued work as it arrives until `done` holds; false when the time ran out first.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit);
  void run_for(std::chrono::milliseconds span);
  // Destroys the tasks still queued without running them and refuses any posted later. A task may
  // hold the application, which owns this backend: a test ends with this so that nothing it left
  // queued, or a thread of its still posts (a presenter's reader seeing its end), keeps both alive.
  void discard_queued();

  [[nodiscard]] std::optional<WindowRecord> window_record(std::string_view label) const;
  [[nodiscard]] std::optional<WebViewRecord> webview_record(std::string_view label) const;

  // --- platform::Backend ---
  void attach_impl(Host host) override;
  Services services_impl() override;
  bool post_impl(std::move_only_function<void()> task) override;
  [[nodiscard]] bool on_main_thread_impl() const override;
  PlatformResult<void> deliver_impl(std::string_view webview, PageMessage message) override;
  int run_impl() override;
  void exit_impl(int code) override;
  PlatformResult<void> create_window_impl(const WindowSpec& spec) override;
  PlatformResult<void> create_webview_impl(const WebViewSpec& spec) override;
  PlatformResult<void> destroy_window_impl(std::string_view window) override;
  PlatformResult<void> destroy_webview_impl(std::string_view webview) override;
  PlatformResult<void> change_window_impl(std::string_view window, const WindowChange& change) override;
  PlatformResult<WindowState> window_state_impl(std::string_view window) override;
  PlatformResult<ContentSize> content_size_impl(std::string_view window) override;
  PlatformResult<void> place_webview_impl(std::string_view webview, Rect frame) override;
  PlatformResult<void> hide_webview_impl(std::string_view webview) override;
  PlatformResult<void> start_dragging_impl(std::string_view window) override;
  PlatformResult<void> navigate_impl(std::string_view webview, std::string_view url) override;

  struct Shared;

 private:
  // Runs one queued task when there is one before `until`; false when none came.
  bool run_one(std::chrono::steady_clock::time_point until);
  void become_main_thread();

  std::shared_ptr<Journal> journal_;
  std::shared_ptr<Shared> shared_;
  std::optional<Host> host_;
  std::map<std::string, WindowRecord, std::less<>> windows_;    // main thread only
  std::map<std::string, WebViewRecord, std::less<>> webviews_;  // main thread only
  std::atomic<std::uint64_t> next_call_{1};
  std::atomic<std::uint64_t> next_channel_{1};
};

}  // namespace orlume::platform::headless
