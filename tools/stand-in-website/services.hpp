#pragma once
// The loopback stand-ins of the services the application reaches by itself in a demo build: the
// update download service, the crash-report endpoint and the product-analytics batch endpoint. Each
// answers as the real service does when all is well; the request log records what they received.

#include <optional>

#include "exchange.hpp"

namespace orlume::stand_in_website {

// The answer when `request` is for one of the services; none otherwise.
[[nodiscard]] std::optional<Reply> answer_service(const Request& request);

}  // namespace orlume::stand_in_website
