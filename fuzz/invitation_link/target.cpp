// Links from the command line and the second launch's hand-over: the deep-link reader and the
// private-version invitation link, in production and staging. Properties: an accepted invitation
// carries a token the token reader accepts on its own, and its link written again reads to the same
// token; an accepted deep link names a target that reads again from its own link.

#include <string>

#include "orlume/environment/environment.hpp"
#include "orlume/library/private_versions.hpp"
#include "property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  using auth::private_versions::Invitation;
  if (size == 0) return 0;
  const environment::Environment environment(data[0] % 2 == 0 ? environment::Environment::Production
                                                              : environment::Environment::Staging);
  const std::string_view text = fuzz::as_text(data + 1, size - 1);

  if (auto invitation = Invitation::from_link(environment, text)) {
    const std::string_view token = invitation->token().view();
    fuzz::require(token.size() == auth::private_versions::kTokenLength, "a token has its fixed length");
    fuzz::require(Invitation::from_token(token).has_value(), "an accepted link's token reads on its own");
    const std::string again =
        std::string(environment.deep_link_scheme()) + "://test#token=" + std::string(token);
    auto reread = Invitation::from_link(environment, again);
    fuzz::require(reread && reread->token() == invitation->token(),
                  "the link written again gives the same token");
  }
  if (auto target = environment.deep_link_target(text)) {
    std::string link = std::string(environment.deep_link_scheme()) + "://" + target->host;
    if (target->path) link += "/" + *target->path;
    auto again = environment.deep_link_target(link);
    fuzz::require(again && *again == *target, "a deep link's target reads again from its own link", link);
    (void)environment.link(text);
  }
  return 0;
}
