#pragma once
// Per-kind time and size limits of one control request, kept as data: one row per command kind,
// in the order of the command union's alternatives.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orlume/protocol/command.hpp"

namespace orlume::protocol {

// Protocol version written into every request; every reply must carry it.
inline constexpr std::uint32_t VERSION = 16;
// Largest reply body accepted; lengths 1 to this value inclusive are read.
inline constexpr std::size_t MAX_RESPONSE_FRAME = 6 * 1024 * 1024;
// Largest body of an idea board request that uploads an image: 7 MiB of image plus room for the rest.
inline constexpr std::size_t IMAGE_UPLOAD_REQUEST_LIMIT = 7 * 1024 * 1024 + 4096;

struct CommandKindLimits {
  std::string_view wire_name;
  // Time for a whole one-shot request: connect, request and first reply.
  std::chrono::seconds deadline;
  // Largest request body, in bytes.
  std::size_t request_limit;
};

inline constexpr std::size_t COMMAND_KIND_COUNT = 54;

inline constexpr std::array<CommandKindLimits, COMMAND_KIND_COUNT> COMMAND_KIND_LIMITS{{
    {"mod", std::chrono::seconds{2}, 4096},
    {"status", std::chrono::seconds{2}, 4096},
    {"watch", std::chrono::seconds{2}, 4096},
    {"shutdown", std::chrono::seconds{2}, 4096},
    {"account_watch", std::chrono::seconds{2}, 4096},
    {"library_watch", std::chrono::seconds{2}, 4096},
    {"library_manage", std::chrono::seconds{60}, 4096},
    {"install", std::chrono::seconds{60}, 4096},
    {"download", std::chrono::seconds{60}, 4096},
    {"private_version_redeem", std::chrono::seconds{60}, 4096},
    {"private_install", std::chrono::seconds{60}, 4096},
    {"private_download", std::chrono::seconds{60}, 4096},
    {"auth_begin", std::chrono::seconds{60}, 4096},
    {"auth_password_begin", std::chrono::seconds{60}, 4096},
    {"auth_password", std::chrono::seconds{60}, 8192},
    {"auth_sign_up", std::chrono::seconds{60}, 8192},
    {"auth_reset_password", std::chrono::seconds{60}, 8192},
    {"auth_password_cancel", std::chrono::seconds{60}, 4096},
    {"auth_cancel", std::chrono::seconds{60}, 4096},
    {"auth_logout", std::chrono::seconds{60}, 4096},
    {"auth_logout_everywhere", std::chrono::seconds{60}, 4096},
    {"onboarding", std::chrono::seconds{60}, 4096},
    {"sparks", std::chrono::seconds{60}, 4096},
    {"game_purchase", std::chrono::seconds{60}, 4096},
    {"item_purchase", std::chrono::seconds{60}, 4096},
    {"bundle_price", std::chrono::seconds{60}, 4096},
    {"owned_items", std::chrono::seconds{60}, 4096},
    {"catalog", std::chrono::seconds{12}, 4096},
    {"artwork", std::chrono::seconds{12}, 4096},
    {"game_detail", std::chrono::seconds{22}, 4096},
    {"ideas", std::chrono::seconds{22}, 4096},
    {"game_comments", std::chrono::seconds{12}, 4096},
    {"game_updates", std::chrono::seconds{22}, 4096},
    {"store_items", std::chrono::seconds{12}, 4096},
    {"remix", std::chrono::seconds{77}, 4096},
    {"web_game", std::chrono::seconds{60}, 4096},
    {"game_page", std::chrono::seconds{60}, 4096},
    {"idea", std::chrono::seconds{60}, 32768},
    {"idea_board", std::chrono::seconds{60}, 32768},
    {"saved_games", std::chrono::seconds{60}, 4096},
    {"settings", std::chrono::seconds{60}, 4096},
    {"front_page", std::chrono::seconds{60}, 4096},
    {"store_events", std::chrono::seconds{60}, 32768},
    {"discovery", std::chrono::seconds{60}, 4096},
    {"referrals", std::chrono::seconds{60}, 4096},
    {"passport", std::chrono::seconds{60}, 4096},
    {"purchases", std::chrono::seconds{60}, 4096},
    {"passport_artwork", std::chrono::seconds{12}, 4096},
    {"assistant", std::chrono::seconds{60}, 32768},
    {"assistant_turn", std::chrono::seconds{2}, 32768},
    {"social_watch", std::chrono::seconds{2}, 4096},
    {"social", std::chrono::seconds{60}, 32768},
    {"game_checkout_watch", std::chrono::seconds{2}, 4096},
    {"game_checkout", std::chrono::seconds{60}, 4096},
}};

// The row of the command's kind.
[[nodiscard]] const CommandKindLimits& limits_of(const Command& command);
// Largest request body for this command; an idea board image upload may be larger than its kind's row.
[[nodiscard]] std::size_t request_limit(const Command& command);
// Time allowed for a one-shot request carrying this command.
[[nodiscard]] std::chrono::seconds deadline(const Command& command);

}  // namespace orlume::protocol
