#pragma once
// The host that rules about hosts compare: "localhost." names the same host as "localhost" (the
// trailing dot of a fully qualified name), so every allow or refuse rule reads the host without it.

#include <string_view>

#include "orlume/core/url.hpp"

namespace orlume::url {

[[nodiscard]] inline std::string_view host_for_rules(const Url& url) {
  std::string_view host = url.hostname();
  if (host.size() > 1 && host.ends_with('.')) host.remove_suffix(1);
  return host;
}

}  // namespace orlume::url
