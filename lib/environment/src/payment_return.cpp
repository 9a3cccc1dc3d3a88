// The pages the payment provider sends the payment view back to when a checkout ends.

#include "game_page.hpp"
#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

bool has_origin_of(const url::Url& url, std::string_view origin) {
  const auto expected = url::Url::parse(origin);
  return expected && url.same_origin(*expected);
}

// No query pairs at all, or exactly one "purchase" pair naming this purchase.
bool names_only_this_purchase(const url::Url& url, std::string_view purchase_id) {
  const auto pairs = url::form_urlencoded_parse(url.query().value_or(""));
  if (pairs.empty()) return true;
  return pairs.size() == 1 && pairs[0].name == "purchase" && pairs[0].value == purchase_id;
}

}  // namespace

bool Environment::is_payment_return(const url::Url& url) const {
  const auto path = url.pathname();
  return has_origin_of(url, api_origin()) &&
         (path == "/store/sparks/success" || path == "/store/sparks/cancel") && !url.has_credentials();
}

bool Environment::is_game_payment_return(const url::Url& url, std::string_view slug,
                                         std::string_view purchase_id) const {
  return has_origin_of(url, website_origin()) && url.pathname() == detail::game_path(slug) &&
         !url.has_credentials() && !url.fragment() && names_only_this_purchase(url, purchase_id);
}

}  // namespace orlume::environment
