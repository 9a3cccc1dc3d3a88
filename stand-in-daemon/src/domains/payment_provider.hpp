#pragma once
// What the stand-in payment provider says of a checkout page when the daemon reads an order. In a
// demo build the stand-in website's checkout page records the player's Pay or Cancel, and the
// daemon asks it; with no website answering (other builds, or tests without one) the provider is
// silent, and a read of an open order stands for its confirmation.

#include <string_view>

namespace orlume::stand_in::domains {

enum class ProviderWord { silent, open, paid, cancelled };

// Asks about the hosted checkout page at `checkout_url`; blocks for at most a second or two.
[[nodiscard]] ProviderWord ask_provider(std::string_view checkout_url);

}  // namespace orlume::stand_in::domains
