// The security-check window's navigation rule: the start page, the captcha provider's frames and
// blank frames may load; the completion address is read, never loaded; everything else is refused.
// Addresses are parsed and compared as a browser would (WHATWG).

#include <algorithm>
#include <vector>

#include "orlume/core/secret.hpp"
#include "orlume/core/url.hpp"
#include "orlume/core/url/form_urlencoded.hpp"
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

// The fragment's pairs, wiped when they go: the token is among them. A completion address is read
// in place: only the part before "#" goes through the address parser, and the fragment, taken as it
// stands, is copied nowhere but into these pairs and the token.
class FragmentPairs {
 public:
  explicit FragmentPairs(std::string_view fragment) {
    // Set as a query, a leading "?" would be dropped.
    if (fragment.starts_with('?')) fragment.remove_prefix(1);
    pairs_ = url::form_urlencoded_parse(fragment);
  }
  FragmentPairs(const FragmentPairs&) = delete;
  FragmentPairs& operator=(const FragmentPairs&) = delete;
  ~FragmentPairs() {
    for (url::FormPair& pair : pairs_) {
      wipe(pair.name);
      wipe(pair.value);
    }
  }

  // The value of the one pair named `name`; none when there is none, or more than one.
  std::string* only(std::string_view name) {
    std::string* found = nullptr;
    for (url::FormPair& pair : pairs_) {
      if (pair.name != name) continue;
      if (found != nullptr) return nullptr;
      found = &pair.value;
    }
    return found;
  }
  std::size_t size() const { return pairs_.size(); }

 private:
  std::vector<url::FormPair> pairs_;
};

// The address up to its fragment, and the fragment as it stands. A browser hands over a serialized
// address, whose fragment holds no space, control or non-ASCII byte: one that does is not read.
struct SplitAddress {
  std::string_view before_fragment;
  std::optional<std::string_view> fragment;
};

SplitAddress split_fragment(std::string_view target) {
  const auto hash = target.find('#');
  if (hash == std::string_view::npos) return {target, std::nullopt};
  return {target.substr(0, hash), target.substr(hash + 1)};
}

bool serialized_fragment(std::string_view fragment) {
  return std::ranges::all_of(fragment, [](char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

std::string start_address(const Site& site, std::string_view nonce) {
  return site.website_origin + std::string(kPagePath) + "?nonce=" + url::form_urlencode(nonce);
}

bool is_completion(std::string_view start, std::string_view target) {
  auto from = url::Url::parse(start);
  auto to = url::Url::parse(split_fragment(target).before_fragment);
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
  const auto [address, fragment] = split_fragment(target);
  if (!url::Url::parse(address)) return std::nullopt;
  if (!fragment || fragment->size() > kMaxFragmentBytes || !serialized_fragment(*fragment))
    return std::nullopt;
  FragmentPairs pairs(*fragment);
  const std::string* said = pairs.only("nonce");
  if (pairs.size() != 2 || said == nullptr || *said != nonce) return std::nullopt;
  if (std::string* token = pairs.only("token")) {
    // The pairs wipe what the move leaves behind.
    auto made = CaptchaToken::make(std::move(*token));
    if (!made) return Outcome(fail(made.error()));
    return Outcome(std::move(*made));
  }
  const std::string* error = pairs.only("error");
  if (error == nullptr) return std::nullopt;
  if (*error == "cancelled") return Outcome(fail(Problem::cancelled));
  if (*error == "unavailable") return Outcome(fail(Problem::captcha_failed));
  return std::nullopt;
}

}  // namespace orlume::native::auth::challenge
