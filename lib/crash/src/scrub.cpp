/*
 * Takes user, request and server details out of an event and rewrites its paths and free text.
 * Some sections are dropped or emptied whole, while text fields go through clean_text with the
 * home directory and frame paths through clean_path. Each field is named by hand in scrub, so a
 * new text field in Event needs its own line there.
 */
#include "orlume/crash/scrub.hpp"

#include <algorithm>

#include "orlume/core/url.hpp"
#include "orlume/core/url/host_rules.hpp"

namespace orlume::crash {
namespace {

void clean(std::optional<std::string>& text, const ScrubContext& context) {
  if (text) *text = clean_text(*text, context.home);
}

void clean_frame_path(std::optional<std::string>& path, const ScrubContext& context) {
  if (path) *path = clean_path(*path, context.home, context.page);
}

void clean_stacktrace(std::optional<Stacktrace>& stacktrace, const ScrubContext& context) {
  if (!stacktrace) return;
  for (Frame& frame : stacktrace->frames) {
    // The object is emptied, not removed, so the frame still shows that it had variables.
    if (frame.vars) frame.vars = json::Value::object({});
    clean_frame_path(frame.filename, context);
    clean_frame_path(frame.abs_path, context);
  }
}

// The key must be "device" and, if the context states a type, that must be "device" too. With type
// "gpu" under this key the name is kept.
bool is_device_context(const json::Member& context) {
  if (context.key != "device") return false;
  const json::Value* type = context.value.find("type");
  return type == nullptr || (type->is_string() && type->as_string() == "device");
}

void remove_device_name(std::optional<Contexts>& contexts) {
  if (!contexts) return;
  for (json::Member& context : contexts->entries) {
    if (!is_device_context(context) || !context.value.is_object()) continue;
    json::erase_if(context.value.as_object(), [](const json::Member& m) { return m.key == "name"; });
  }
}

}  // namespace

std::string clean_path(std::string_view text, const std::optional<std::string>& home,
                       const PageOrigin& page) {
  auto parsed = url::Url::parse(text);
  if (parsed && (parsed->scheme() == page.asset_scheme || url::host_for_rules(*parsed) == page.asset_host)) {
    return "app://" + parsed->pathname();
  }
  return clean_text(text, home);
}

Event scrub(Event event, const ScrubContext& context) {
  event.user.reset();
  event.request.reset();
  event.server_name.reset();
  // These three are replaced by empty values only when present, so an absent field is not added.
  if (event.breadcrumbs) event.breadcrumbs = json::Value::array({});
  if (event.extra) event.extra = json::Value::object({});
  if (event.modules) event.modules = json::Value::object({});
  remove_device_name(event.contexts);

  clean(event.message, context);
  if (event.logentry) {
    clean(event.logentry->message, context);
    if (event.logentry->params) event.logentry->params->clear();
  }
  clean(event.transaction, context);
  clean(event.culprit, context);
  if (event.exception) {
    for (Exception& exception : event.exception->values) {
      clean(exception.value, context);
      clean_stacktrace(exception.stacktrace, context);
    }
  }
  clean_stacktrace(event.stacktrace, context);
  if (event.debug_meta) {
    for (DebugImage& image : event.debug_meta->images) {
      clean(image.name, context);
      clean(image.code_file, context);
      clean(image.debug_file, context);
    }
  }
  if (event.threads) {
    for (Thread& thread : event.threads->values) {
      clean(thread.name, context);
      clean_stacktrace(thread.stacktrace, context);
    }
  }
  return event;
}

}  // namespace orlume::crash
