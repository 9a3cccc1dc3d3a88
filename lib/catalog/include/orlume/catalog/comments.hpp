#pragma once
// A page of a game's comments (or of one comment's replies), and the page's question for one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

struct GameComment {
  std::string id;
  std::optional<std::string> author{};
  // Absent when the comment is no longer available.
  std::optional<std::string> body{};
  std::int64_t score = 0;
  std::uint64_t reply_count = 0;
  std::string created_at;
  bool edited = false;
};

constexpr auto describe(json::tag<GameComment>) {
  return json::record<GameComment>("GameComment", json::lenient, json::member("id", &GameComment::id),
                                   json::member("author", &GameComment::author, json::absent_as_null),
                                   json::member("body", &GameComment::body, json::absent_as_null),
                                   json::member("score", &GameComment::score, json::defaulted),
                                   json::member("replyCount", &GameComment::reply_count),
                                   json::member("createdAt", &GameComment::created_at),
                                   json::member("edited", &GameComment::edited, json::defaulted));
}

struct Comments {
  // All pages of the listing together.
  std::uint64_t total = 0;
  std::vector<GameComment> items;
  std::optional<std::string> next_cursor{};
};

constexpr auto describe(json::tag<Comments>) {
  return json::record<Comments>("Comments", json::lenient, json::member("total", &Comments::total),
                                json::member("items", &Comments::items),
                                json::member("nextCursor", &Comments::next_cursor, json::absent_as_null));
}

enum class CommentSort : std::uint8_t { newest, top };

constexpr auto describe(json::tag<CommentSort>) {
  return json::enumeration<CommentSort>("CommentSort", json::single_key_form,
                                        json::named(CommentSort::newest, "new"),
                                        json::named(CommentSort::top, "top"));
}

// Read strictly from the page (also as [sort, cursor, parent], values left off at the end read as
// none); passed on to the daemon with all three members.
struct CommentsQuery {
  CommentSort sort{};
  std::optional<std::string> cursor{};
  // A comment whose replies are asked for; none for top-level comments.
  std::optional<std::string> parent{};
};

constexpr auto describe(json::tag<CommentsQuery>) {
  return json::record<CommentsQuery>("CommentsQuery", json::strict | json::array_form,
                                     json::member("sort", &CommentsQuery::sort),
                                     json::member("cursor", &CommentsQuery::cursor, json::defaulted),
                                     json::member("parent", &CommentsQuery::parent, json::defaulted));
}

}  // namespace orlume::catalog
