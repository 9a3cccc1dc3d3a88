// What the embedded payment view may load: public https sites on their default port, and the blank
// page. Local names, addresses and our own asset host stay out of it.

#include "orlume/core/url/host_rules.hpp"
#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

bool is_public_domain(std::string_view host, const Settings& settings) {
  return host.find('.') != host.npos && host != settings.asset_host && !host.ends_with(".localhost") &&
         !host.ends_with(".local");
}

}  // namespace

bool payment_navigation(const url::Url& url, const Settings& settings) {
  if (url.href() == "about:blank") return true;
  return url.scheme() == "https" && !url.has_credentials() && url.effective_port() == 443 &&
         url.host_kind() == url::HostKind::domain && is_public_domain(url::host_for_rules(url), settings);
}

}  // namespace orlume::environment
