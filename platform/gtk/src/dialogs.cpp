// Message, folder and save dialogs. Any thread may ask; the dialog is shown on the main thread
// without a nested loop, and the answer runs on an answer thread. A dialog that can never be shown
// (the loop has ended) answers "dismissed".

#include <optional>

#include "answer_threads.hpp"
#include "plugins.hpp"

namespace orlume::platform::gtk {

namespace {

using Done = std::move_only_function<void(std::optional<std::string>)>;

// Answers exactly once, off the asking thread; unanswered at its end, it answers "dismissed".
class Answer {
 public:
  Answer(std::shared_ptr<AnswerThreads> threads, Done done)
      : threads_(std::move(threads)), done_(std::move(done)) {}
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() { give(std::nullopt); }
  void give(std::optional<std::string> value) {
    if (!done_) return;
    threads_->run([done = std::move(done_), value = std::move(value)]() mutable { done(std::move(value)); });
    done_ = nullptr;
  }

 private:
  std::shared_ptr<AnswerThreads> threads_;
  Done done_;
};

// GTK reads "_" in button texts as a mnemonic mark; the page's texts are shown as they are.
std::string literal_label(std::string_view text) {
  std::string label;
  for (char c : text) {
    if (c == '_') label.push_back('_');
    label.push_back(c);
  }
  return label;
}

struct MessageJob {
  std::vector<std::string> buttons;
  std::shared_ptr<Answer> answer;
};

void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* job = static_cast<MessageJob*>(data);
  if (response >= 0 && static_cast<std::size_t>(response) < job->buttons.size()) {
    job->answer->give(job->buttons[static_cast<std::size_t>(response)]);
  } else {
    job->answer->give(std::nullopt);
  }
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void show_message(MessageDialog spec, std::shared_ptr<Answer> answer) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE,
                                             "%s", spec.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), spec.title.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  for (std::size_t i = 0; i < spec.buttons.size(); ++i) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), literal_label(spec.buttons[i]).c_str(), static_cast<gint>(i));
  }
  auto* job = new MessageJob{std::move(spec.buttons), std::move(answer)};
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(on_message_response), job,
      [](gpointer owned, GClosure*) { delete static_cast<MessageJob*>(owned); }, GConnectFlags{});
  gtk_widget_show(dialog);
}

struct ChooserJob {
  GtkFileChooserNative* chooser;
  std::shared_ptr<Answer> answer;
};

void on_chooser_response(GtkNativeDialog*, gint response, gpointer data) {
  auto* job = static_cast<ChooserJob*>(data);
  std::optional<std::string> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    // A local item answers its path; one elsewhere (a network folder) its address, for the caller to judge.
    GCharPtr path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(job->chooser)));
    GCharPtr address(path ? nullptr : gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(job->chooser)));
    if (path) chosen = std::string(path.get());
    if (address) chosen = std::string(address.get());
  }
  job->answer->give(std::move(chosen));
  GtkFileChooserNative* chooser = job->chooser;
  delete job;
  g_object_unref(chooser);
}

// The chooser takes the floating filter over (add_filter sinks it).
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& spec : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, spec.name.c_str());
    for (const std::string& pattern : spec.patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

void show_chooser(GtkFileChooserAction action, const std::string& title,
                  const std::optional<std::string>& start, const std::string* file_name,
                  const std::vector<FileFilter>& filters, std::shared_ptr<Answer> answer) {
  const char* accept = action == GTK_FILE_CHOOSER_ACTION_SAVE ? "_Save" : "_Select";
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title.c_str(), nullptr, action, accept, "_Cancel");
  if (start) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), start->c_str());
  // Folders on other machines are offered too; what is not local is refused with a reason, not hidden.
  if (action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), FALSE);
  add_filters(GTK_FILE_CHOOSER(chooser), filters);
  if (file_name) {
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), file_name->c_str());
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  }
  auto* job = new ChooserJob{chooser, std::move(answer)};
  g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

class GtkDialogs final : public Dialogs {
 public:
  explicit GtkDialogs(std::weak_ptr<Shared> shared) : shared_(std::move(shared)) {}

  void message(MessageDialog dialog, Done done) override {
    auto answer = std::make_shared<Answer>(threads_, std::move(done));
    if (!message_dialog_allowed(dialog)) return;  // `answer` ends here: "dismissed", on an answer thread
    on_main([dialog = std::move(dialog), answer]() mutable { show_message(std::move(dialog), answer); });
  }

  void pick_folder(FolderDialog dialog, Done done) override {
    auto answer = std::make_shared<Answer>(threads_, std::move(done));
    on_main([dialog = std::move(dialog), answer] {
      show_chooser(GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, dialog.title, dialog.start, nullptr, {}, answer);
    });
  }

  void save_file(SaveDialog dialog, Done done) override {
    auto answer = std::make_shared<Answer>(threads_, std::move(done));
    on_main([dialog = std::move(dialog), answer] {
      show_chooser(GTK_FILE_CHOOSER_ACTION_SAVE, dialog.title, dialog.start, &dialog.file_name,
                   dialog.filters, answer);
    });
  }

 private:
  // Always through the queue, even on the main thread: the caller's call ends before the dialog.
  void on_main(std::move_only_function<void()> show) {
    if (auto shared = shared_.lock()) (void)shared->queue.post(std::move(show));
  }

  std::weak_ptr<Shared> shared_;
  std::shared_ptr<AnswerThreads> threads_ = std::make_shared<AnswerThreads>();
};

}  // namespace

std::shared_ptr<Dialogs> make_dialogs(std::weak_ptr<Shared> shared) {
  return std::make_shared<GtkDialogs>(std::move(shared));
}

}  // namespace orlume::platform::gtk
