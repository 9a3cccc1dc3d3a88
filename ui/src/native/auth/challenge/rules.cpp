// The security-check window's navigation rule: the start page, the captcha provider's frames and
// blank frames may load; the completion address is read, never loaded; everything else is refused.
// Addresses are parsed and compared as a browser would (WHATWG).

#include <map>

#include "orlume/core/url.hpp"
#include "orlume/core/url/host_rules.hpp"
#include "orlume/native/auth/challenge.hpp"

namespace orlume::native::auth::challenge {

namespace {

bool is_blank_frame(std::string_view target) {
  return target == "about:blank" || target == "about:srcdoc";
}

bool is_captcha_frame(const Site& site, const url::Url& target) {
  return target.scheme() == "https" && url::host_for_rules(target) == site.captcha_host &&
         target.effective_port() == 443 && !target.has_credentials();
}

// The fragment's pairs by name; nothing when a name repeats or there are none.
std::optional<std::map<std::string, std::string>> fragment_pairs(std::string_view fragment) {
  // Set as a query, a leading "?" would be dropped.
  if (fragment.starts_with('?')) fragment.remove_prefix(1);
  std::map<std::string, std::string> pairs;
  for (auto& pair : url::form_urlencoded_parse(fragment)) {
    if (!pairs.emplace(std::move(pair.name), std::move(pair.value)).second) return std::nullopt;
  }
  if (pairs.empty()) return std::nullopt;
  return pairs;
}

}  // namespace

std::string start_address(const Site& site, std::string_view nonce) {
  return site.website_origin + std::string(kPagePath) + "?nonce=" + url::form_urlencode(nonce);
}

bool is_completion(std::string_view start, std::string_view target) {
  auto from = url::Url::parse(start);
  auto to = url::Url::parse(target);
  if (!from || !to) return false;
  return to->scheme() == "https" && to->same_origin(*from) && !to->has_credentials() &&
         to->pathname() == kCompletionPath && !to->query().has_value();
}

bool allowed_navigation(const Site& site, std::string_view start, std::string_view target) {
  if (target == start || is_blank_frame(target)) return true;
  auto parsed = url::Url::parse(target);
  return parsed && is_captcha_frame(site, *parsed);
}

std::optional<Outcome> completion(std::string_view nonce, std::string_view target) {
  auto parsed = url::Url::parse(target);
  if (!parsed) return std::nullopt;
  const auto fragment = parsed->fragment();
  if (!fragment || fragment->size() > kMaxFragmentBytes) return std::nullopt;
  auto pairs = fragment_pairs(*fragment);
  if (!pairs || pairs->size() != 2) return std::nullopt;
  auto said = pairs->find("nonce");
  if (said == pairs->end() || said->second != nonce) return std::nullopt;
  pairs->erase(said);
  auto& [name, value] = *pairs->begin();
  if (name == "token") {
    auto token = CaptchaToken::make(std::move(value));
    if (!token) return Outcome(fail(token.error()));
    return Outcome(std::move(*token));
  }
  if (name != "error") return std::nullopt;
  if (value == "cancelled") return Outcome(fail(Problem::cancelled));
  if (value == "unavailable") return Outcome(fail(Problem::captcha_failed));
  return std::nullopt;
}

}  // namespace orlume::native::auth::challenge
