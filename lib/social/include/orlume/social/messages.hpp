/*
 * Value structs for direct messages, each paired with a describe overload that the JSON layer
 * finds by tag and that fixes the names used on the wire. A Conversation nests a Player and its
 * latest DirectMessage, so reading one runs their descriptions too. Outgoing stands apart from
 * DirectMessage: it names the peer instead of the sender, has no sequence, and can carry a
 * Failure.
 */
#pragma once
// Direct messages: one message, a conversation, and a message waiting in the outbox. The outbox
// entry is read strictly; the others skip unknown members.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/friends.hpp"

namespace orlume::auth::social::messages {

using friends::kRecord;

struct DirectMessage {
  std::string id;
  std::int64_t sequence = 0;
  std::string sender_id;
  std::string text;
  std::string created_at;
};

constexpr auto describe(json::tag<DirectMessage>) {
  return json::record<DirectMessage>(
      "DirectMessage", kRecord, json::member("id", &DirectMessage::id),
      json::member("sequence", &DirectMessage::sequence), json::member("senderId", &DirectMessage::sender_id),
      json::member("text", &DirectMessage::text), json::member("createdAt", &DirectMessage::created_at));
}

struct Conversation {
  friends::Player player;
  DirectMessage last_message;
  // Has the type of DirectMessage::sequence, so the two compare directly without a signed/unsigned
  // mix.
  std::int64_t last_read_sequence = 0;
  std::uint32_t unread = 0;
};

constexpr auto describe(json::tag<Conversation>) {
  return json::record<Conversation>("Conversation", kRecord, json::member("player", &Conversation::player),
                                    json::member("lastMessage", &Conversation::last_message),
                                    json::member("lastReadSequence", &Conversation::last_read_sequence),
                                    json::member("unread", &Conversation::unread));
}

// Why an outgoing message was not delivered.
enum class Failure : std::uint8_t { retryable, recipient_unavailable, refused };

// The names here are the wire format, and the enumerators' numbers are not written. The single-key
// form means {"refused": null} reads as Failure::refused, just as "refused" does.
constexpr auto describe(json::tag<Failure>) {
  using enum Failure;
  return json::enumeration<Failure>("Failure", json::single_key_form, json::named(retryable, "retryable"),
                                    json::named(recipient_unavailable, "recipient_unavailable"),
                                    json::named(refused, "refused"));
}

struct Outgoing {
  std::string id;
  std::string peer_id;
  std::string text;
  std::string created_at;
  std::optional<Failure> failure{};  // none while the message is on its way
};

// The array form takes members by position, so the order of this list is part of the format:
// moving peerId after text would swap the two in an entry held as an array.
constexpr auto describe(json::tag<Outgoing>) {
  return json::record<Outgoing>(
      "Outgoing", json::strict | json::array_form, json::member("id", &Outgoing::id),
      json::member("peerId", &Outgoing::peer_id), json::member("text", &Outgoing::text),
      json::member("createdAt", &Outgoing::created_at), json::member("failure", &Outgoing::failure));
}

}  // namespace orlume::auth::social::messages
