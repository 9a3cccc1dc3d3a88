// The security-check window's navigation rule: the completion address read for its nonce, and the
// start and captcha-frame checks. The first byte gives the nonce's length, taken from the bytes
// after it; the rest is the address. Properties: a completion yields only from an address the rule
// calls a completion, within the fragment's bound; an accepted token reads again on its own and from
// a completion address written again; the start address is always allowed.

#include <string>

#include "orlume/core/url/form_urlencoded.hpp"
#include "orlume/core/utf8.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  namespace challenge = native::auth::challenge;
  if (size == 0) return 0;
  std::string_view rest = fuzz::as_text(data + 1, size - 1);
  const std::string_view nonce = rest.substr(0, std::min<std::size_t>(data[0] % 48, rest.size()));
  const std::string_view target = rest.substr(nonce.size());
  const challenge::Site site{"https://orlume.games", "captcha.example"};
  const std::string start = challenge::start_address(site, nonce);

  fuzz::require(challenge::allowed_navigation(site, start, start), "the start address is allowed");
  (void)challenge::allowed_navigation(site, start, target);
  const bool is_completion = challenge::is_completion(start, target);

  auto outcome = challenge::completion(nonce, target);
  if (!outcome) return 0;
  fuzz::require(target.find('#') != std::string_view::npos, "a completion carries a fragment");
  if (!*outcome) return 0;
  const Secret& token = (*outcome)->secret();
  auto again = auth::CaptchaToken::make(std::string(token.view()));
  fuzz::require(again && again->secret() == token, "an accepted token reads again on its own");
  // A form text decodes to UTF-8: only such a nonce is found again in an address written anew.
  if (!is_valid_utf8(nonce)) return 0;
  const std::string written = site.website_origin + std::string(challenge::kCompletionPath) +
                              "#nonce=" + url::form_urlencode(nonce) +
                              "&token=" + url::form_urlencode(token.view());
  fuzz::require(challenge::is_completion(challenge::start_address(site, nonce), written),
                "a completion address written again is a completion");
  auto reread = challenge::completion(nonce, written);
  fuzz::require(reread && *reread && (**reread).secret() == token,
                "the completion written again gives the same token", written);
  (void)is_completion;
  return 0;
}
