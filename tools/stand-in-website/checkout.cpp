#include "checkout.hpp"

#include <array>
#include <string_view>

namespace orlume::stand_in_website {
namespace {

std::string checkout_page() {
  return "<!doctype html><html><head><meta charset=utf-8><title>Checkout</title><style>"
         "body{font:16px sans-serif;margin:0;min-height:100vh;background:#f6f7fb}"
         "h1{position:fixed;left:24px;top:80px;margin:0}"
         "button{position:fixed;top:24px;width:120px;height:40px;font-size:16px;border-radius:8px;"
         "border:1px solid #635bff}#pay{left:24px;background:#635bff;color:#fff}#cancel{left:160px}"
         "</style></head><body><h1>Stand-in checkout</h1>"
         "<button id=pay onclick=pay()>Pay</button><button id=cancel onclick=cancel()>Cancel</button><script>"
         "const game = new URLSearchParams(location.hash.slice(1));"
         "const api = 'https://api.orlume.games/store/sparks/';"
         "const gamePage = 'https://orlume.games/games/' + encodeURIComponent(game.get('game') || '');"
         "function choose(outcome, next) {"
         " fetch(location.pathname + '/' + outcome, {method: 'POST'}).finally(() => { location.href = next; }); }"
         "function pay() { choose('paid', game.has('game') ? gamePage + '?purchase=' + "
         "encodeURIComponent(game.get('purchase')) : api + 'success'); }"
         "function cancel() { choose('cancelled', game.has('game') ? gamePage : api + 'cancel'); }"
         "const there = !!(window.webkit && window.webkit.messageHandlers && "
         "Object.keys(window.webkit.messageHandlers).length) || typeof window.__ORLUME__ !== 'undefined';"
         "fetch(there ? '/bridge-present' : '/no-bridge');</script></body></html>";
}

// A path under a checkout page: the page's own path and what follows it ("" for the page).
struct PagePath {
  std::string_view page;
  std::string_view rest;
};

std::optional<PagePath> page_path(std::string_view path) {
  for (const std::string_view prefix : {std::string_view("/c/pay/"), std::string_view("/g/pay/")}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
    const std::size_t slash = path.find('/', prefix.size());
    if (slash == prefix.size()) return std::nullopt;
    if (slash == std::string_view::npos) return PagePath{path, ""};
    return PagePath{path.substr(0, slash), path.substr(slash + 1)};
  }
  return std::nullopt;
}

constexpr std::array<std::string_view, 2> kChoices = {"paid", "cancelled"};

}  // namespace

std::optional<Reply> Checkout::answer(const Request& request) {
  const auto at = page_path(request.path());
  if (!at) return std::nullopt;
  if (at->rest.empty() && request.method == "GET") return Reply{.body = checkout_page()};
  if (at->rest == "status" && request.method == "GET") {
    std::lock_guard lock(mutex_);
    const auto kept = outcomes_.find(at->page);
    return json_reply(R"({"status":")" + (kept == outcomes_.end() ? std::string("open") : kept->second) + "\"}");
  }
  for (const std::string_view choice : kChoices) {
    if (at->rest != choice || request.method != "POST") continue;
    std::lock_guard lock(mutex_);
    outcomes_.try_emplace(std::string(at->page), choice);
    return json_reply("{}");
  }
  return not_found();
}

}  // namespace orlume::stand_in_website
