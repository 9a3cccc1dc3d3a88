#pragma once
// The command table's row type. A row names a command, says whether it runs on the main thread
// inside the dispatcher (sync) or as a detached task on the async runtime, and its body with the
// arguments it reads, in reading order:
//
//   sync_command<&desktop_game_link, Page<"game", std::string>>("desktop_game_link")
//
// Who may call a command is not the table's business: the capabilities of the application context
// (ui/context, capabilities.cpp) grant it, and a row must name a command listed there. A row keeps
// the keys of its page arguments, so the page's command map is checked against the table.
//
// Argument specs: Page<"key", T> (a page value; std::optional<T> for optional ones, Channel for a
// page channel), AppHandle, CallingWindow, State<S>. A body returns Result<R, E>, R or void;
// R is written as JSON, E becomes the error value (a text as a JSON string, a coded value as its
// JSON). Reading stops at the first argument that cannot be read and answers its error.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json/shape.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/platform/arguments.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::native {

enum class Mode { sync, task };

struct Command {
  std::string_view name;
  Mode mode = Mode::sync;
  // Takes the invocation: a sync row answers before returning, a task row moves it into a task.
  void (*run)(platform::Invocation& call) = nullptr;
  // The argument keys the page sends, in reading order.
  std::span<const std::string_view> page_keys{};
  // The shape of a successful answer ("null" for none), so the page's reply types are generated.
  json::Value (*reply_shape)(json::Shapes& shapes) = nullptr;
  // The page arguments' shapes in reading order, so the page's argument types are generated too:
  // [{"key", "type", "optional"}...], where a channel's type is "channel" (the push table's row for
  // it names its messages).
  json::Value (*argument_shapes)(json::Shapes& shapes) = nullptr;
};

// ---- argument specs ----

template <std::size_t N>
struct Key {
  char text[N]{};
  constexpr Key(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Key K, typename T>
struct Page {
  using type = T;
};
struct AppHandle {
  using type = platform::App;
};
struct CallingWindow {
  using type = platform::Window;
};
template <typename S>
struct State {
  using type = std::reference_wrapper<S>;
};

namespace detail {

// The text that answers the page when a framework value is missing.
[[nodiscard]] std::string missing_state_text(std::string_view command);
[[nodiscard]] std::string missing_window_text(std::string_view command);

template <Key K, typename T>
Result<T, std::string> read(const platform::Invocation& call, Page<K, T>*) {
  auto value = platform::read_argument<T>(call, K.view());
  if (!value) return fail(std::move(value.error().text));
  return std::move(*value);
}
inline Result<platform::App, std::string> read(const platform::Invocation& call, AppHandle*) {
  return call.app;
}
inline Result<platform::Window, std::string> read(const platform::Invocation& call, CallingWindow*) {
  auto window = call.app.window(call.caller.window);
  if (!window) return fail(missing_window_text(call.command));
  return *window;
}
template <typename S>
Result<std::reference_wrapper<S>, std::string> read(const platform::Invocation& call, State<S>*) {
  S* state = call.app.state<S>();
  if (state == nullptr) return fail(missing_state_text(call.command));
  return std::ref(*state);
}

template <typename Spec>
inline constexpr std::string_view page_key = {};
template <Key K, typename T>
inline constexpr std::string_view page_key<Page<K, T>> = K.view();

// The keys of the Page specs among `Specs`, in order; the others read no page argument.
template <typename... Specs>
constexpr auto collect_page_keys() {
  std::array<std::string_view, (std::size_t{!page_key<Specs>.empty()} + ... + 0)> keys{};
  std::size_t next = 0;
  ((page_key<Specs>.empty() ? void() : void(keys[next++] = page_key<Specs>)), ...);
  return keys;
}
template <typename... Specs>
inline constexpr auto page_keys = collect_page_keys<Specs...>();

template <typename... Specs>
using Arguments = std::tuple<typename Specs::type...>;

// Reads the specs in order, stopping at the first failure.
template <typename Spec, typename... Rest, typename... Done>
Result<Arguments<Spec, Rest...>, std::string> read_from(const platform::Invocation& call) {
  auto first = ORLUME_TRY(read(call, static_cast<Spec*>(nullptr)));
  if constexpr (sizeof...(Rest) == 0) {
    return std::tuple<typename Spec::type>(std::move(first));
  } else {
    auto rest = ORLUME_TRY(read_from<Rest...>(call));
    return std::tuple_cat(std::tuple<typename Spec::type>(std::move(first)), std::move(rest));
  }
}

template <typename... Specs>
Result<Arguments<Specs...>, std::string> read_arguments(const platform::Invocation& call) {
  if constexpr (sizeof...(Specs) == 0) {
    return std::tuple<>();
  } else {
    return read_from<Specs...>(call);
  }
}

template <typename T>
inline constexpr bool is_result = false;
template <typename T, typename E>
inline constexpr bool is_result<Result<T, E>> = true;

template <typename V>
void answer_value(platform::Reply& reply, const V& value) {
  auto text = json::write(json::to_value(value));
  if (!text) return reply.err_text(text.error().text);
  reply.ok(std::move(*text));
}

template <typename E>
void answer_error(platform::Reply& reply, const E& error) {
  if constexpr (std::is_convertible_v<const E&, std::string_view>) {
    reply.err_text(error);
  } else {
    auto text = json::write(json::to_value(error));
    if (!text) return reply.err_text(text.error().text);
    reply.err(std::move(*text));
  }
}

// Answers with what a body returned.
template <typename Outcome>
void answer(platform::Reply& reply, Outcome&& outcome) {
  using O = std::decay_t<Outcome>;
  if constexpr (is_result<O>) {
    if (!outcome) return answer_error(reply, outcome.error());
    if constexpr (std::is_void_v<typename O::value_type>) {
      reply.ok("null");
    } else {
      answer_value(reply, *outcome);
    }
  } else {
    answer_value(reply, outcome);
  }
}

// What a body's successful answer is: its return value, awaited and taken out of its Result.
template <typename T>
struct answered {
  using type = T;
};
template <typename T, typename E>
struct answered<Result<T, E>> {
  using type = typename answered<T>::type;
};
template <typename T>
struct answered<async::awaitable<T>> {
  using type = typename answered<T>::type;
};

template <auto Body, typename... Specs>
json::Value reply_shape(json::Shapes& shapes) {
  return shapes.of<typename answered<std::invoke_result_t<decltype(Body), typename Specs::type...>>::type>();
}

// What the page sends for an argument of type T: a colour as its "#rrggbb" text, a channel as the
// marker "channel", any other type as the record kit reads and writes it.
template <typename T>
json::Value argument_type(json::Shapes& shapes) {
  if constexpr (std::is_same_v<T, platform::Color>) {
    return json::Value::string("string");
  } else if constexpr (std::is_same_v<T, platform::Channel>) {
    return json::Value::string("channel");
  } else {
    return shapes.of<T>();
  }
}

// A Page spec's shape; the other specs read nothing from the page.
template <typename Spec>
void add_argument_shape(json::Shapes&, json::Array&, Spec*) {}
template <Key K, typename T>
void add_argument_shape(json::Shapes& shapes, json::Array& out, Page<K, T>*) {
  using Inner = typename platform::detail::optional_of<T>::type;
  constexpr bool optional = !std::is_void_v<Inner>;
  json::Object argument;
  argument.push_back(json::Member{"key", json::Value::string(std::string(K.view()))});
  argument.push_back(json::Member{"type", argument_type<std::conditional_t<optional, Inner, T>>(shapes)});
  argument.push_back(json::Member{"optional", json::Value::boolean(optional)});
  out.push_back(json::Value::object(std::move(argument)));
}

template <typename... Specs>
json::Value argument_shapes(json::Shapes& shapes) {
  json::Array out;
  (add_argument_shape(shapes, out, static_cast<Specs*>(nullptr)), ...);
  return json::Value::array(std::move(out));
}

template <auto Body, typename... Specs>
void run_sync(platform::Invocation& call) {
  auto arguments = read_arguments<Specs...>(call);
  if (!arguments) return call.reply.err_text(arguments.error());
  if constexpr (std::is_void_v<decltype(std::apply(Body, std::move(*arguments)))>) {
    std::apply(Body, std::move(*arguments));
    call.reply.ok("null");
  } else {
    answer(call.reply, std::apply(Body, std::move(*arguments)));
  }
}

// The task owns the invocation: however it ends (an answer, an error, an exception), the reply
// handle answers the page exactly once. It holds the only copy of the page's arguments, which may
// carry a password (the dispatcher's guard wipes what was moved from): wiped once read.
template <auto Body, typename... Specs>
async::awaitable<void> task(platform::Invocation call) {
  auto arguments = read_arguments<Specs...>(call);
  json::wipe(call.args);
  if (!arguments) {
    call.reply.err_text(arguments.error());
    co_return;
  }
  auto running = std::apply(Body, std::move(*arguments));
  answer(call.reply, co_await std::move(running));
}

// A task that cannot start (no runtime) drops the invocation, whose reply then answers the page.
template <auto Body, typename... Specs>
void run_task(platform::Invocation& call) {
  const platform::App app = call.app;
  std::string name = call.command;
  spawn_on_runtime(app, task<Body, Specs...>(std::move(call)), std::move(name));
}

}  // namespace detail

template <auto Body, typename... Specs>
constexpr Command sync_command(std::string_view name) {
  return Command{name,
                 Mode::sync,
                 &detail::run_sync<Body, Specs...>,
                 detail::page_keys<Specs...>,
                 &detail::reply_shape<Body, Specs...>,
                 &detail::argument_shapes<Specs...>};
}

template <auto Body, typename... Specs>
constexpr Command task_command(std::string_view name) {
  return Command{name,
                 Mode::task,
                 &detail::run_task<Body, Specs...>,
                 detail::page_keys<Specs...>,
                 &detail::reply_shape<Body, Specs...>,
                 &detail::argument_shapes<Specs...>};
}

}  // namespace orlume::native
