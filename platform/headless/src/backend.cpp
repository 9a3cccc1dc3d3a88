/*
 * Imitates a window system without a display: windows and web views are map records, and what
 * happens to them is noted as text in the journal. Calls that act as a page or user post a task to
 * a queue in the shared state, and the thread running one of the loops takes the tasks in order,
 * touches the maps and calls the host. The host must be attached first, or most of those tasks do
 * nothing. Answers and messages come back as journal entries. Leaving the loop, discarding the
 * queue and destroying the backend all set the same exited flag.
 */
#include "orlume/platform/headless/backend.hpp"

#include <fmt/format.h>

#include "shared.hpp"

namespace orlume::platform::headless {

namespace {

// Merges several lambdas into one visitor by inheriting their call operators. std::visit then
// picks by the alternative's type, and an alternative that no lambda accepts is a compile error,
// so a new kind of change cannot be forgotten here.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

std::string on_off(bool on) {
  return on ? "on" : "off";
}

// Applies a change to the recorded window; the journal text of the change.
std::string apply(WindowRecord& window, const WindowChange& change) {
  auto& state = window.state;
  return std::visit(
      Overloaded{
          [&](const change::Show&) { return state.visible = true, std::string("shown"); },
          [&](const change::Hide&) {
            // A hidden window cannot keep the focus, so both flags drop together although the
            // journal gets the single word "hidden".
            return state.visible = false, state.focused = false, std::string("hidden");
          },
          [&](const change::Focus&) { return state.focused = true, std::string("focused"); },
          [&](const change::Minimize&) { return state.minimized = true, std::string("minimized"); },
          [&](const change::Unminimize&) { return state.minimized = false, std::string("unminimized"); },
          [&](const change::ToggleMaximize&) {
            // The text is built after the flip and so names the new state: a window that was not
            // maximized gives "maximized on", and the next toggle gives "maximized off".
            state.maximized = !state.maximized;
            return "maximized " + on_off(state.maximized);
          },
          [&](const change::RequestAttention&) { return std::string("attention requested"); },
          [&](const change::Reload&) { return std::string("reloaded"); },
          [&](const change::AlwaysOnTop& c) {
            state.always_on_top = c.on;
            return "always on top " + on_off(c.on);
          },
          [&](const change::Fullscreen& c) {
            state.fullscreen = c.on;
            return "fullscreen " + on_off(c.on);
          },
          [&](const change::SetTheme& c) {
            // No theme means following the system; it is stored as empty, so a reader of the
            // record can tell it from an explicit light or dark.
            window.theme = c.theme;
            if (!c.theme) return std::string("theme system");
            return std::string(*c.theme == Theme::dark ? "theme dark" : "theme light");
          },
          [&](const change::Background& c) {
            window.background = c.color;
            // Two hex digits per channel, alpha last: red 255, green 128, blue 0, alpha 255 gives
            // "background #ff8000ff".
            return fmt::format("background #{:02x}{:02x}{:02x}{:02x}", c.color.red, c.color.green,
                               c.color.blue, c.color.alpha);
          },
          [&](const change::Title& c) { return "title " + c.text; },
      },
      change);
}

Error no_window(std::string_view label) {
  return Error{"window not found: " + std::string(label)};
}

Error no_webview(std::string_view label) {
  return Error{"web view not found: " + std::string(label)};
}

std::string placed(const Rect& frame) {
  return fmt::format("placed {},{} {}x{}", frame.x, frame.y, frame.width, frame.height);
}

}  // namespace

Backend::Backend() : journal_(std::make_shared<Journal>()), shared_(std::make_shared<Shared>()) {}

// Queued tasks hold a bare pointer to this backend, so they are dropped here rather than left in
// the shared state, which answers still under way may keep alive.
Backend::~Backend() {
  // Declared outside the locked block so the tasks are destroyed after the mutex is released.
  // Destroying what a task captured can run other code, which would deadlock if it came back for
  // this mutex.
  std::deque<std::move_only_function<void()>> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->exited = true;
    dropped.swap(shared_->tasks);
  }
}

std::uint64_t Backend::invoke(std::string webview, std::string command, std::string args_json) {
  // Taken before posting, so the caller can have the id at once and look for the journal entry
  // that carries it. The id is returned even when the task is refused, and then no answer follows.
  const std::uint64_t call = next_call_++;
  // Owns the call's strings until the main thread runs it. Running it moves the command and
  // arguments out, so it can run just once.
  struct Call {
    Backend* backend;
    std::uint64_t call;
    std::string webview;
    std::string command;
    std::string args;
    void operator()() {
      if (!backend->host_) return;
      // The answer may come after the backend is gone (a late task): record through the journal.
      Reply reply([journal = backend->journal_, shared = backend->shared_, call = call,
                   webview = webview](Answer answer) {
        // The entry is added before the wake, so whoever the wake rouses already finds the answer
        // in the journal.
        journal->add(entry::Answer{webview, call, answer.ok, std::move(answer.json)});
        shared->wake();
      });
      backend->host_->page_call(PageCall{webview, std::move(command), std::move(args), std::move(reply)});
    }
  };
  (void)post_impl(Call{this, call, std::move(webview), std::move(command), std::move(args_json)});
  return call;
}

std::uint64_t Backend::new_channel_id() {
  return next_channel_++;
}

// Reports the load straight to the host without asking the navigation filter; page_navigates is
// the path that asks.
void Backend::load_page(std::string webview, std::string url) {
  (void)post_impl([this, webview = std::move(webview), url = std::move(url)] {
    if (host_) host_->page_loaded(webview, url);
  });
}

void Backend::page_navigates(std::string webview, std::string url) {
  (void)post_impl([this, webview = std::move(webview), url = std::move(url)] {
    // Points into the record rather than copying the filter. Staying null means that no window or
    // web view has this label, and the request is then ignored.
    const NavigationFilter* filter = nullptr;
    if (auto window = windows_.find(webview); window != windows_.end())
      filter = &window->second.spec.navigation_allowed;
    // Looked up second, so a placed web view wins over a window with the same label.
    if (auto child = webviews_.find(webview); child != webviews_.end())
      filter = &child->second.spec.navigation_allowed;
    if (filter == nullptr || !host_) return;
    const auto& allowed = *filter;
    // An empty filter allows every address; a filter is called only when one was set.
    if (allowed && !allowed(url)) {
      journal_->add(entry::Window{webview, "refused " + url});
      return;
    }
    host_->page_loaded(webview, url);
  });
}

void Backend::page_opens_window(std::string webview) {
  (void)post_impl([this, webview = std::move(webview)] {
    auto found = webviews_.find(webview);
    // Only placed web views are looked up: the label of a window's own page finds nothing here and
    // leaves no journal entry.
    if (found == webviews_.end()) return;
    journal_->add(entry::Window{webview, "refused new window"});
    if (found->second.spec.new_window_requested) found->second.spec.new_window_requested();
  });
}

void Backend::page_downloads(std::string webview, std::string url) {
  (void)post_impl([this, webview = std::move(webview), url = std::move(url)] {
    journal_->add(entry::Window{webview, "refused download " + url});
  });
}

void Backend::resize_content(std::string window, ContentSize size) {
  (void)post_impl([this, window = std::move(window), size] {
    auto found = windows_.find(window);
    if (found == windows_.end() || !host_) return;
    // The record changes before the event goes out, because the event carries no size: a handler
    // has to ask for the content size and must get the new one.
    found->second.content = size;
    journal_->add(
        entry::Window{window, fmt::format("resized {}x{} at {}", size.width, size.height, size.scale)});
    (void)host_->window_event(window, WindowEvent{window_event::Resized{}});
  });
}

void Backend::set_focus(std::string window, bool focused) {
  (void)post_impl([this, window = std::move(window), focused] {
    auto found = windows_.find(window);
    if (found == windows_.end() || !host_) return;
    // Changes this window alone. Giving one window the focus does not take it from another, so a
    // test that wants both steps makes two calls.
    found->second.state.focused = focused;
    journal_->add(entry::Window{window, focused ? "focused" : "unfocused"});
    (void)host_->window_event(window, WindowEvent{window_event::Focused{focused}});
  });
}

// Only raises the request. The record stays until destroy_window_impl erases it, so a handler that
// refuses the close leaves the window as it was.
void Backend::user_closes(std::string window) {
  (void)post_impl([this, window = std::move(window)] {
    if (host_) (void)host_->window_event(window, WindowEvent{window_event::CloseRequested{}});
  });
}

void Backend::choose_menu_item(std::string id) {
  (void)post_impl([this, id = std::move(id)] {
    if (host_) host_->menu_event(id);
  });
}

// Takes effect at once instead of going through the task queue, so answers can be lined up before
// the task that opens the dialog runs.
void Backend::script_dialog_answer(std::optional<std::string> answer) {
  std::lock_guard lock(shared_->mutex);
  shared_->dialog_answers.push_back(std::move(answer));
}

void Backend::set_opener_fails(bool fails) {
  shared_->opener_fails = fails;
}

// The latest thread to enter a loop counts as the main one; on_main_thread_impl compares against
// this id.
void Backend::become_main_thread() {
  shared_->main_thread = std::this_thread::get_id();
}

bool Backend::run_one(std::chrono::steady_clock::time_point until) {
  std::move_only_function<void()> task;
  {
    std::unique_lock lock(shared_->mutex);
    // The condition is tested even when the deadline has passed, so a deadline of now means "take
    // a waiting task, but do not wait".
    if (!shared_->queued.wait_until(lock, until,
                                    [&] { return !shared_->tasks.empty() || shared_->exited; })) {
      return false;
    }
    // Reached when the exited flag ended the wait with nothing left to run.
    if (shared_->tasks.empty()) return false;
    task = std::move(shared_->tasks.front());
    shared_->tasks.pop_front();
  }
  // Runs with the mutex released, so a task may post further tasks or end the application.
  task();
  return true;
}

std::size_t Backend::queued() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->tasks.size();
}

void Backend::discard_queued() {
  // Swapped out under the lock and destroyed after it, as in the destructor. The exit code is left
  // alone, unlike in exit_impl.
  std::deque<std::move_only_function<void()>> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    dropped.swap(shared_->tasks);
    shared_->exited = true;
  }
}

bool Backend::run_next() {
  become_main_thread();
  return run_one(std::chrono::steady_clock::now());
}

// Also runs tasks that the running ones post, and returns once the queue is empty.
void Backend::pump() {
  become_main_thread();
  while (run_one(std::chrono::steady_clock::now())) {
  }
}

bool Backend::run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  become_main_thread();
  const auto until = std::chrono::steady_clock::now() + limit;
  // Tested before any waiting, so a condition that already holds succeeds even with a limit of
  // zero.
  while (!done()) {
    // Page messages and answers from other threads wake the loop; the slice is a safety net.
    auto slice = std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    // The limit is looked at only when a slice brought no task. With an idle queue and a limit of
    // 12 ms the waits end at about 5, 10 and 12 ms; a busy queue can run past the limit. The
    // condition gets one last test at the end.
    if (!run_one(slice) && std::chrono::steady_clock::now() >= until) return done();
  }
  return true;
}

void Backend::run_for(std::chrono::milliseconds span) {
  become_main_thread();
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) (void)run_one(until);
}

// Returns a copy, which later changes do not reach. The map has no lock, so call it on the thread
// that runs the loop.
std::optional<WindowRecord> Backend::window_record(std::string_view label) const {
  auto found = windows_.find(label);
  if (found == windows_.end()) return std::nullopt;
  return found->second;
}

std::optional<WebViewRecord> Backend::webview_record(std::string_view label) const {
  auto found = webviews_.find(label);
  if (found == webviews_.end()) return std::nullopt;
  return found->second;
}

void Backend::attach_impl(Host host) {
  host_ = host;
}

Services Backend::services_impl() {
  return make_services(shared_, journal_);
}

bool Backend::post_impl(std::move_only_function<void()> task) {
  return shared_->post(std::move(task));
}

bool Backend::on_main_thread_impl() const {
  return shared_->main_thread.load() == std::this_thread::get_id();
}

// The message is taken by value so its strings can be moved into the journal. The label is not
// checked against the known web views.
PlatformResult<void> Backend::deliver_impl(std::string_view webview, PageMessage message) {
  std::visit(
      Overloaded{
          [&](AnswerMessage& m) {
            journal_->add(entry::Answer{std::string(webview), m.call, m.answer.ok, std::move(m.answer.json)});
          },
          [&](ChannelMessage& m) {
            journal_->add(entry::Channel{std::string(webview), m.channel, std::move(m.json)});
          },
          [&](EventMessage& m) {
            journal_->add(entry::Event{std::string(webview), std::move(m.name), std::move(m.json)});
          },
      },
      message);
  shared_->wake();
  return {};
}

int Backend::run_impl() {
  become_main_thread();
  while (true) {
    {
      std::lock_guard lock(shared_->mutex);
      // Both are checked under one lock, so a task accepted before the exit is not left behind
      // unless exit_impl dropped it.
      if (shared_->exited && shared_->tasks.empty()) return shared_->exit_code;
    }
    (void)run_one(std::chrono::steady_clock::now() + std::chrono::hours(1));
  }
}

void Backend::exit_impl(int code) {
  std::deque<std::move_only_function<void()>> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->exited = true;
    shared_->exit_code = code;
    dropped.swap(shared_->tasks);
  }
  // Without this, a loop waiting in run_impl could sleep out its hour before seeing the flag.
  shared_->queued.notify_all();
}

PlatformResult<void> Backend::create_window_impl(const WindowSpec& spec) {
  // The content size is not given here: its default takes the width and height from the spec at
  // scale 1, so an 800 by 600 spec starts with 800 by 600 content.
  WindowRecord record{spec, WindowState{.visible = spec.visible, .resizable = spec.resizable}, std::nullopt,
                      std::nullopt};
  // A label already in use has its record replaced, not refused.
  windows_.insert_or_assign(spec.label, std::move(record));
  journal_->add(entry::Window{spec.label, "created"});
  if (spec.visible) journal_->add(entry::Window{spec.label, "shown"});
  return {};
}

PlatformResult<void> Backend::create_webview_impl(const WebViewSpec& spec) {
  if (!windows_.contains(spec.window_label)) return fail(no_window(spec.window_label));
  WebViewRecord record{spec};
  // Must come before the insert, which moves the record away.
  journal_->add(entry::Window{spec.label, placed(record.frame)});
  webviews_.insert_or_assign(spec.label, std::move(record));
  return {};
}

PlatformResult<void> Backend::destroy_window_impl(std::string_view window) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return fail(no_window(window));
  windows_.erase(found);
  // Web views placed in the window go with it, without "closed" entries of their own.
  std::erase_if(webviews_, [&](const auto& entry) { return entry.second.spec.window_label == window; });
  journal_->add(entry::Window{std::string(window), "closed"});
  return {};
}

PlatformResult<void> Backend::destroy_webview_impl(std::string_view webview) {
  auto found = webviews_.find(webview);
  // Not an error, since destroying the parent window may already have removed it.
  if (found == webviews_.end()) return {};
  webviews_.erase(found);
  journal_->add(entry::Window{std::string(webview), "closed"});
  return {};
}

PlatformResult<void> Backend::place_webview_impl(std::string_view webview, Rect frame) {
  auto found = webviews_.find(webview);
  if (found == webviews_.end()) return fail(no_webview(webview));
  found->second.frame = frame;
  journal_->add(entry::Window{std::string(webview), placed(frame)});
  return {};
}

PlatformResult<void> Backend::hide_webview_impl(std::string_view webview) {
  auto found = webviews_.find(webview);
  if (found == webviews_.end()) return fail(no_webview(webview));
  found->second.visible = false;
  journal_->add(entry::Window{std::string(webview), "hidden"});
  return {};
}

PlatformResult<void> Backend::change_window_impl(std::string_view window, const WindowChange& change) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return fail(no_window(window));
  // The change is applied while the entry is being built. An entry is written even if nothing
  // differs, and no event reaches the host: focusing a window this way is recorded but not
  // announced, as set_focus would do.
  journal_->add(entry::Window{std::string(window), apply(found->second, change)});
  return {};
}

PlatformResult<WindowState> Backend::window_state_impl(std::string_view window) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return fail(no_window(window));
  return found->second.state;
}

PlatformResult<ContentSize> Backend::content_size_impl(std::string_view window) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return fail(no_window(window));
  return found->second.content;
}

// No pointer here: the journal records that a move began.
PlatformResult<void> Backend::start_dragging_impl(std::string_view window) {
  if (!windows_.contains(window)) return fail(no_window(window));
  journal_->add(entry::Window{std::string(window), "dragging"});
  return {};
}

PlatformResult<void> Backend::navigate_impl(std::string_view webview, std::string_view url) {
  // Tells the host within this call rather than through the queue, and does not consult the
  // navigation filter.
  if (host_) host_->page_loaded(webview, url);
  return {};
}

}  // namespace orlume::platform::headless
