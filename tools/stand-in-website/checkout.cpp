/*
 * Splits a request's path into a checkout page and what follows it, then serves the page, reports
 * its outcome or records a choice. Paths outside the checkout prefixes give no answer, leaving
 * them to the caller's other handlers, while an unknown remainder or method under a page gets a
 * 404. Outcomes are shared between connections under the mutex.
 */
#include "checkout.hpp"

#include "checkout_page.hpp"

#include <array>
#include <string_view>

namespace orlume::stand_in_website {
namespace {

// A path under a checkout page: the page's own path and what follows it ("" for the page).
struct PagePath {
  std::string_view page;
  std::string_view rest;
};

// "/c/pay/s1/paid" gives page "/c/pay/s1" and rest "paid"; an empty session gives none. Both views
// point into `path`.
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
// Far more pages than a test or a demo opens.
constexpr std::size_t kPagesKept = 256;

}  // namespace

std::optional<Reply> Checkout::answer(const Request& request) {
  const auto at = page_path(request.path());
  if (!at) return std::nullopt;
  if (at->rest.empty() && request.method == "GET") return Reply{.body = std::string(kCheckoutPage)};
  if (at->rest == "status" && request.method == "GET") {
    std::lock_guard lock(mutex_);
    const auto kept = outcomes_.find(at->page);
    return json_reply(R"({"status":")" + (kept == outcomes_.end() ? std::string("open") : kept->second) +
                      "\"}");
  }
  for (const std::string_view choice : kChoices) {
    if (at->rest != choice || request.method != "POST") continue;
    keep(std::string(at->page), choice);
    return json_reply("{}");
  }
  return not_found();
}

void Checkout::keep(std::string page, std::string_view choice) {
  std::lock_guard lock(mutex_);
  // A repeated choice stops here, so each page is queued once.
  if (!outcomes_.try_emplace(page, choice).second) return;
  kept_.push_back(std::move(page));
  if (kept_.size() <= kPagesKept) return;
  // The 257th page pushes out the oldest, which then reads as "open" again.
  outcomes_.erase(kept_.front());
  kept_.pop_front();
}

}  // namespace orlume::stand_in_website
