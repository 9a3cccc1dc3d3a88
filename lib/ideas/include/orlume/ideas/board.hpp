/*
 * Gives every type here a constexpr describe overload, picked by its json::tag, that holds the
 * JSON names, the order of members and how strictly they are read. Reading and writing both follow
 * that one description, so a new field stays out of the JSON until describe lists it too.
 * Questions travel as IdeasQuery and answers as IdeasReply, two variants whose alternative is
 * chosen by a "kind" member. Idea is shared by both answers: many in a page, one inside the full
 * view.
 */
#pragma once
// The ideas board's public reads: a page of ideas in a chosen order, or one idea in full with its
// comments, the games made from it and the claims on it. The page asks (read strictly), the daemon
// answers (read leniently); nothing here interprets either.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/catalog/game.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

enum class IdeaSort : std::uint8_t { top, newest };

// The wire name differs from the enumerator here: newest is read and written as "new".
constexpr auto describe(json::tag<IdeaSort>) {
  return json::enumeration<IdeaSort>("IdeaSort", json::Options{}, json::named(IdeaSort::top, "top"),
                                     json::named(IdeaSort::newest, "new"));
}

enum class IdeaStatus : std::uint8_t { open, being_made, made };

// A name outside these three is refused even inside a lenient record, and the error lists them in
// this order: "closed" gives "expected one of `open`, `being_made`, `made`".
constexpr auto describe(json::tag<IdeaStatus>) {
  return json::enumeration<IdeaStatus>("IdeaStatus", json::Options{}, json::named(IdeaStatus::open, "open"),
                                       json::named(IdeaStatus::being_made, "being_made"),
                                       json::named(IdeaStatus::made, "made"));
}

struct Idea {
  std::string id;
  std::string title;
  std::string body;
  std::vector<std::string> tags;
  // Counts take the whole unsigned 64-bit range: 18446744073709551615 survives a round trip, while
  // one more, -1, 1.5 and 1e3 are each refused.
  std::uint64_t like_count = 0;
  std::optional<std::string> author{};
  std::string created_at;
  IdeaStatus status{};
  std::uint64_t active_claim_count = 0;
  std::uint64_t made_count = 0;
  std::uint64_t comment_count = 0;
  // Image ids the daemon handed out for this idea.
  std::vector<std::string> images;
};

// Lenient forgives extra members, not absent ones: an idea without "images" fails with "missing
// field `images`". Only author may be left out, and it is written back as null. Ideas are written
// in the order listed here, whatever order they came in.
constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>(
      "Idea", json::lenient, json::member("id", &Idea::id), json::member("title", &Idea::title),
      json::member("body", &Idea::body), json::member("tags", &Idea::tags),
      json::member("likeCount", &Idea::like_count),
      json::member("author", &Idea::author, json::absent_as_null),
      json::member("createdAt", &Idea::created_at), json::member("status", &Idea::status),
      json::member("activeClaimCount", &Idea::active_claim_count),
      json::member("madeCount", &Idea::made_count), json::member("commentCount", &Idea::comment_count),
      json::member("images", &Idea::images));
}

struct IdeaClaim {
  // Kept as text and not as an enumeration, so a state that this code has no name for still reads,
  // where an unknown IdeaStatus would fail the whole reply.
  std::string id;
  // As the daemon names it; the page runs a countdown for "active" with its deadline ahead.
  std::string state;
  // Both times are carried as plain text and not parsed here, so even "a" and "b" read without
  // error.
  std::string claimed_at;
  std::string deadline_at;
  std::optional<std::string> claimant{};
};

constexpr auto describe(json::tag<IdeaClaim>) {
  return json::record<IdeaClaim>("IdeaClaim", json::lenient, json::member("id", &IdeaClaim::id),
                                 json::member("state", &IdeaClaim::state),
                                 json::member("claimedAt", &IdeaClaim::claimed_at),
                                 json::member("deadlineAt", &IdeaClaim::deadline_at),
                                 json::member("claimant", &IdeaClaim::claimant, json::absent_as_null));
}

struct IdeaComment {
  std::string id;
  std::optional<std::string> author{};
  std::optional<std::string> author_id{};
  std::string body;
  std::string created_at;
};

// Either author member may be absent without the other. A comment with neither is written with
// "author":null and "authorId":null.
constexpr auto describe(json::tag<IdeaComment>) {
  return json::record<IdeaComment>("IdeaComment", json::lenient, json::member("id", &IdeaComment::id),
                                   json::member("author", &IdeaComment::author, json::absent_as_null),
                                   json::member("authorId", &IdeaComment::author_id, json::absent_as_null),
                                   json::member("body", &IdeaComment::body),
                                   json::member("createdAt", &IdeaComment::created_at));
}

// ---- the question ----

struct IdeaList {
  IdeaSort sort{};
  std::optional<IdeaStatus> status{};
  std::optional<std::string> cursor{};
};

// Strict, so an unknown member is an error and not dropped. The two optional members may be left
// out: {"kind":"list","sort":"new"} is written back with "status":null and "cursor":null.
constexpr auto describe(json::tag<IdeaList>) {
  return json::record<IdeaList>("IdeaList", json::strict, json::member("sort", &IdeaList::sort),
                                json::member("status", &IdeaList::status, json::absent_as_null),
                                json::member("cursor", &IdeaList::cursor, json::absent_as_null));
}

struct OneIdea {
  std::string id;
};

constexpr auto describe(json::tag<OneIdea>) {
  return json::record<OneIdea>("OneIdea", json::strict, json::member("id", &OneIdea::id));
}

using IdeasQuery = std::variant<IdeaList, OneIdea>;

// The tag sits beside the chosen record's own members and may come last, as in
// {"id":"i9","kind":"one"}. It must appear exactly once: without it the read fails with "missing
// field `kind`", and a second one is a duplicate.
constexpr auto describe(json::tag<IdeasQuery>) {
  return json::internally_tagged<IdeasQuery>("IdeasQuery", "kind", json::Options{},
                                             json::kind<IdeaList>("list"), json::kind<OneIdea>("one"));
}

// ---- the answer ----

struct IdeasPage {
  std::vector<Idea> items;
  std::optional<std::string> next_cursor{};
};

constexpr auto describe(json::tag<IdeasPage>) {
  return json::record<IdeasPage>("IdeasPage", json::lenient, json::member("items", &IdeasPage::items),
                                 json::member("nextCursor", &IdeasPage::next_cursor, json::absent_as_null));
}

struct IdeaInFull {
  Idea idea;
  std::vector<IdeaComment> comments;
  std::vector<Game> made;
  // Absent reads as none; null is refused.
  std::vector<IdeaClaim> claims;
};

constexpr auto describe(json::tag<IdeaInFull>) {
  return json::record<IdeaInFull>("IdeaInFull", json::lenient, json::member("idea", &IdeaInFull::idea),
                                  json::member("comments", &IdeaInFull::comments),
                                  json::member("made", &IdeaInFull::made),
                                  json::member("claims", &IdeaInFull::claims, json::defaulted));
}

using IdeasReply = std::variant<IdeasPage, IdeaInFull>;

// The tags differ from the query's: a list is asked for as "list" but its answer is tagged "page",
// while "one" is used on both sides.
constexpr auto describe(json::tag<IdeasReply>) {
  return json::internally_tagged<IdeasReply>("IdeasReply", "kind", json::Options{},
                                             json::kind<IdeasPage>("page"), json::kind<IdeaInFull>("one"));
}

}  // namespace orlume::catalog
