// The page bridge: a script message handler with reply, installed only in the top frame of web
// views that the framework lets call commands. Calls carry the page's token; answers go back
// through the message's reply, channel messages and events through the bridge's receive function,
// all on the main thread in the order they were sent.

#include <sys/random.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "bridge_script.hpp"
#include "impl.hpp"
#include "orlume/core/hex.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform::gtk {

namespace {

constexpr const char* kHandlerName = "orlume";

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

Result<std::string, Error> random_token() {
  std::array<unsigned char, 16> bytes{};
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    return fail(Error{"no random bytes for the bridge token"});
  }
  return hex::encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A bridge message: token, command and the argument object's JSON, one per line.
struct BridgeCall {
  std::string_view token;
  std::string_view command;
  std::string_view args;
};

std::optional<BridgeCall> split_message(std::string_view text) {
  auto first = text.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  auto second = text.find('\n', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return BridgeCall{text.substr(0, first), text.substr(first + 1, second - first - 1),
                    text.substr(second + 1)};
}

void reply_with(WebKitScriptMessageReply* reply, JSCContext* context, const Answer& answer) {
  std::string text = (answer.ok ? "1" : "0") + answer.json;
  // JSON text never holds a raw NUL, so a C string carries it whole.
  auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context, text.c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
}

// The JSON text of `text` as a string literal.
Result<std::string, Error> json_string(std::string_view text) {
  auto written = json::write(json::Value::string(std::string(text)));
  if (!written) return fail(Error{written.error().text});
  return std::move(*written);
}

// The message's text as GLib hands it out; wiped before it is freed, as the arguments may carry a
// password.
struct MessageText {
  GCharPtr text;
  ~MessageText() {
    if (text) wipe(text.get(), std::strlen(text.get()));
  }
};

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto* record = static_cast<ViewRecord*>(data);
  auto* impl = record->impl;
  JSCContext* context = jsc_value_get_context(value);
  if (!jsc_value_is_string(value)) {
    reply_with(reply, context, Answer{false, "\"malformed bridge message\""});
    return TRUE;
  }
  const MessageText owned{GCharPtr(jsc_value_to_string(value))};
  auto call = split_message(owned.text.get());
  if (!call) {
    reply_with(reply, context, Answer{false, "\"malformed bridge message\""});
    return TRUE;
  }
  if (call->token != record->token) {
    // A frame that never got the bridge (an iframe) posted to the handler directly.
    auto text = json_string(refused_text(call->command));
    reply_with(reply, context, Answer{false, text ? *text : "\"refused\""});
    return TRUE;
  }
  const std::uint64_t id = impl->next_call++;
  record->pending.emplace(id, PendingCall{ReplyPtr(webkit_script_message_reply_ref(reply)),
                                          GObjectPtr<JSCContext>::ref(context)});
  std::weak_ptr<Shared> shared = impl->shared;
  Reply reply_handle([shared, label = record->label, id](Answer answer) {
    auto alive = shared.lock();
    if (!alive) return;
    // Straight back when nothing sent earlier still waits; otherwise behind it, in order.
    if (alive->main_thread == std::this_thread::get_id() && alive->queue.idle()) {
      if (alive->impl) alive->impl->answer_call(label, id, answer);
      return;
    }
    (void)alive->queue.post([shared, label, id, answer = std::move(answer)] {
      auto again = shared.lock();
      if (again && again->impl) again->impl->answer_call(label, id, answer);
    });
  });
  if (!impl->host) return TRUE;
  impl->host->page_call(
      PageCall{record->label, std::string(call->command), std::string(call->args), std::move(reply_handle)});
  return TRUE;
}

}  // namespace

PlatformResult<void> install_bridge(Backend::Impl& impl, ViewRecord& record,
                                    WebKitUserContentManager* manager) {
  (void)impl;
  auto token = random_token();
  if (!token) return fail(token.error());
  record.token = std::move(*token);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                              nullptr)) {
    return fail(Error{"cannot register the bridge's message handler"});
  }
  std::string source = replace_all(std::string(kBridgeScript), "@ORLUME_BRIDGE_TOKEN@", record.token);
  source = replace_all(std::move(source), "@ORLUME_BRIDGE_HANDLER@", kHandlerName);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  record.bridge = true;
  record.on_message = connect(manager, "script-message-with-reply-received::orlume", on_message, &record);
  return {};
}

void Backend::Impl::answer_call(std::string_view webview, std::uint64_t call, const Answer& answer) {
  auto* record = view(webview);
  if (!record) return;
  auto found = record->pending.find(call);
  if (found == record->pending.end()) return;
  PendingCall pending = std::move(found->second);
  record->pending.erase(found);
  reply_with(pending.reply.get(), pending.context.get(), answer);
}

PlatformResult<void> Backend::Impl::deliver_now(std::string_view webview, PageMessage message) {
  auto* record = view(webview);
  if (!record) return fail(Error{"web view not found: " + std::string(webview)});
  if (auto* answer = std::get_if<AnswerMessage>(&message)) {
    answer_call(webview, answer->call, answer->answer);
    return {};
  }
  // A page without the bridge has nobody listening.
  if (!record->bridge) return {};
  std::string script;
  if (auto* channel = std::get_if<ChannelMessage>(&message)) {
    auto payload = json_string(channel->json);
    if (!payload) return fail(payload.error());
    script = "window.__ORLUME__&&window.__ORLUME__.receive(\"c\"," + std::to_string(channel->channel) + "," +
             *payload + ")";
  } else if (auto* event = std::get_if<EventMessage>(&message)) {
    auto name = json_string(event->name);
    auto payload = json_string(event->json);
    if (!name) return fail(name.error());
    if (!payload) return fail(payload.error());
    script = "window.__ORLUME__&&window.__ORLUME__.receive(\"e\"," + *name + "," + *payload + ")";
  }
  webkit_web_view_evaluate_javascript(record->view, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  return {};
}

PlatformResult<void> Backend::deliver_impl(std::string_view webview, PageMessage message) {
  auto& shared = impl_->shared;
  if (on_main_thread_impl() && shared->queue.idle()) return impl_->deliver_now(webview, std::move(message));
  std::weak_ptr<Shared> weak = shared;
  bool posted =
      shared->queue.post([weak, label = std::string(webview), message = std::move(message)]() mutable {
        auto alive = weak.lock();
        if (alive && alive->impl) (void)alive->impl->deliver_now(label, std::move(message));
      });
  if (!posted) return fail(Error{kLoopGone});
  return {};
}

}  // namespace orlume::platform::gtk
