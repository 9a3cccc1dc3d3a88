/*
 * Pairs each C++ record with a `describe` overload that gives its JSON form, and gathers the
 * records into variants told apart by a "kind" member. Action holds what can be asked of one idea,
 * BoardAction what can be asked of the board, and BoardReply the board's answers; Snapshot is the
 * answer about one idea. A new action needs its struct, its description, a place in the variant
 * and a tag in the variant's description, and these have to agree.
 */
#pragma once
// A signed-in player's requests on the ideas board: actions on one idea and actions on the board as
// a whole, the daemon's answers (the player's view of an idea, posted ideas, uploaded images, the
// player's own lists, linkable games) and the codes it refuses with. The page's requests are read
// strictly, the daemon's answers leniently; the rules behind every answer are the daemon's.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/catalog/game.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/ideas/board.hpp"

namespace orlume::auth::ideas {

// ---- one idea: the page's actions ----

// Members beside the tag are dropped.
struct Read {};
// Carries the wanted state and not a toggle, so sending the same request twice asks for the same
// result.
struct Like {
  bool liked = false;
};
// `key` is the page's request key, sent again unchanged when it repeats the same request.
struct Comment {
  std::string body;
  std::string key;
};
// None of the actions on one idea names the idea itself, so whoever handles them has to get its id
// from outside the record.
struct DeleteComment {
  std::string comment_id;
};
// Without a game: claim the idea to make it; with one: link a game made without a claim.
struct Claim {
  // An empty optional selects the plain claim; a value selects linking a game without one.
  std::optional<std::string> game_id{};
};
struct Release {
  std::string claim_id;
};
// Links a game under an existing claim, so both ids are plain members; the route without a claim
// is Claim with a game.
struct Link {
  std::string claim_id;
  std::string game_id;
};
struct Edit {
  // Title and body are optional separately, and an absent one stays distinct from an empty string.
  std::optional<std::string> title{};
  std::optional<std::string> body{};
  // The 0 is only the C++ starting value; the description does not mark this member as one that
  // may be absent.
  std::uint64_t expected_revision = 0;
  std::string key;
};
struct Delete {
  std::string key;
};

// The tag argument carries no data; its type picks the overload. The string is the JSON name and
// the member pointer says where the value goes, so renaming the C++ field alone leaves the JSON
// unchanged.
constexpr auto describe(json::tag<Like>) {
  return json::record<Like>("Like", json::strict, json::member("liked", &Like::liked));
}
constexpr auto describe(json::tag<Comment>) {
  return json::record<Comment>("Comment", json::strict, json::member("body", &Comment::body),
                               json::member("key", &Comment::key));
}
constexpr auto describe(json::tag<DeleteComment>) {
  return json::record<DeleteComment>("DeleteComment", json::strict,
                                     json::member("commentId", &DeleteComment::comment_id));
}
// `json::absent_as_null` goes with the std::optional members throughout this header; a new
// optional member needs it too if it may be left out.
constexpr auto describe(json::tag<Claim>) {
  return json::record<Claim>("Claim", json::strict,
                             json::member("gameId", &Claim::game_id, json::absent_as_null));
}
constexpr auto describe(json::tag<Release>) {
  return json::record<Release>("Release", json::strict, json::member("claimId", &Release::claim_id));
}
constexpr auto describe(json::tag<Link>) {
  return json::record<Link>("Link", json::strict, json::member("claimId", &Link::claim_id),
                            json::member("gameId", &Link::game_id));
}
// JSON member names are in camel case and the C++ fields are not, so the two spellings have to be
// matched by hand.
constexpr auto describe(json::tag<Edit>) {
  return json::record<Edit>("Edit", json::strict, json::member("title", &Edit::title, json::absent_as_null),
                            json::member("body", &Edit::body, json::absent_as_null),
                            json::member("expectedRevision", &Edit::expected_revision),
                            json::member("key", &Edit::key));
}
constexpr auto describe(json::tag<Delete>) {
  return json::record<Delete>("Delete", json::strict, json::member("key", &Delete::key));
}

using Action = std::variant<Read, Like, Comment, DeleteComment, Claim, Release, Link, Edit, Delete>;

// The tag sits in the same object as the action's own members:
// {"kind":"delete_comment","commentId":"c1"} becomes a DeleteComment whose comment_id is "c1".
// Tags use underscores, unlike member names. Read has no members and no description of its own;
// its tag here is all there is.
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>(
      "Action", "kind", json::Options{}, json::kind<Read>("read"), json::kind<Like>("like"),
      json::kind<Comment>("comment"), json::kind<DeleteComment>("delete_comment"), json::kind<Claim>("claim"),
      json::kind<Release>("release"), json::kind<Link>("link"), json::kind<Edit>("edit"),
      json::kind<Delete>("delete"));
}

// ---- one idea: the player's view of it ----

struct Viewer {
  std::optional<std::string> own_claim_id{};
  // The three permissions start as false, so a Viewer that was never filled in allows nothing.
  bool can_claim = false;
  bool can_edit = false;
  bool can_delete = false;
  // The value an edit sends as its expected revision.
  std::uint64_t revision = 0;
};

constexpr auto describe(json::tag<Viewer>) {
  return json::record<Viewer>(
      "Viewer", json::lenient, json::member("ownClaimId", &Viewer::own_claim_id, json::absent_as_null),
      json::member("canClaim", &Viewer::can_claim), json::member("canEdit", &Viewer::can_edit),
      json::member("canDelete", &Viewer::can_delete), json::member("revision", &Viewer::revision));
}

// `liked` is this player's own like, while `likes` is a number; `player_id` tells whose view the
// answer shows.
struct Snapshot {
  std::string player_id;
  std::string idea_id;
  bool liked = false;
  std::uint64_t likes = 0;
  // May be empty, so test it before reading a permission or taking the revision for an edit.
  std::optional<Viewer> viewer{};
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
                                json::member("ideaId", &Snapshot::idea_id),
                                json::member("liked", &Snapshot::liked),
                                json::member("likes", &Snapshot::likes),
                                json::member("viewer", &Snapshot::viewer, json::absent_as_null));
}

// ---- the board: the page's actions ----

enum class MineList : std::uint8_t { likes, claims };

// Names are tied to enumerators and not to their numbers, so reordering the enumeration does not
// change the JSON.
constexpr auto describe(json::tag<MineList>) {
  return json::enumeration<MineList>("MineList", json::Options{}, json::named(MineList::likes, "likes"),
                                     json::named(MineList::claims, "claims"));
}

// A post carries image ids and no image bytes. Images therefore go first, each as an Image action
// answered by an Uploaded with its id, and the post then lists those ids.
struct Post {
  std::string title;
  std::string body;
  std::vector<std::string> tags;
  std::vector<std::string> image_ids;
  std::string key;
};
// The image file's bytes in padded standard Base64.
struct Image {
  std::string content_type;
  std::string data;
};
struct Mine {
  // The braces give the enumerator with value 0, which is `likes`; another order in MineList would
  // change this default.
  MineList list{};
  // Empty for the first page. After that it takes the `next_cursor` of the last MinePage: if that
  // page came with "c2", the next request sends "c2" with the same list.
  std::optional<std::string> cursor{};
};
// Asks which games could be linked to this idea; CandidateGames is the answer. It is the one board
// action that names an idea.
struct Candidates {
  std::string idea_id;
};

constexpr auto describe(json::tag<Post>) {
  return json::record<Post>("Post", json::strict, json::member("title", &Post::title),
                            json::member("body", &Post::body), json::member("tags", &Post::tags),
                            json::member("imageIds", &Post::image_ids), json::member("key", &Post::key));
}
constexpr auto describe(json::tag<Image>) {
  return json::record<Image>("Image", json::strict, json::member("contentType", &Image::content_type),
                             json::member("data", &Image::data));
}
constexpr auto describe(json::tag<Mine>) {
  return json::record<Mine>("Mine", json::strict, json::member("list", &Mine::list),
                            json::member("cursor", &Mine::cursor, json::absent_as_null));
}
constexpr auto describe(json::tag<Candidates>) {
  return json::record<Candidates>("Candidates", json::strict, json::member("ideaId", &Candidates::idea_id));
}

using BoardAction = std::variant<Post, Image, Mine, Candidates>;

// Kept apart from Action because these requests concern the board as a whole; a tag such as "like"
// has no meaning here.
constexpr auto describe(json::tag<BoardAction>) {
  return json::internally_tagged<BoardAction>("BoardAction", "kind", json::Options{},
                                              json::kind<Post>("post"), json::kind<Image>("image"),
                                              json::kind<Mine>("mine"), json::kind<Candidates>("candidates"));
}

// ---- the board: the daemon's answers ----

// The player's claim on an idea of their own list.
struct OwnClaim {
  // State and deadline are kept as plain text. No list of states is fixed here and no time is
  // parsed, so code that uses them has to cope with a value it does not know.
  std::string state;
  std::string deadline_at;
};

constexpr auto describe(json::tag<OwnClaim>) {
  return json::record<OwnClaim>("OwnClaim", json::lenient, json::member("state", &OwnClaim::state),
                                json::member("deadlineAt", &OwnClaim::deadline_at));
}

// The same item type serves the list of likes and the list of claims, so `claim` has to be checked
// before use.
struct MineItem {
  catalog::Idea idea;
  std::optional<OwnClaim> claim{};
};

// The nested idea and claim are read through their own descriptions, so a change to either shows
// up in this record as well.
constexpr auto describe(json::tag<MineItem>) {
  return json::record<MineItem>("MineItem", json::lenient, json::member("idea", &MineItem::idea),
                                json::member("claim", &MineItem::claim, json::absent_as_null));
}

struct Posted {
  std::string player_id;
  std::string idea_id;
};
struct Uploaded {
  std::string player_id;
  std::string image_id;
};
// A missing `next_cursor` means there is no further page to ask for. It is separate from `items`,
// so judge the end of the list by the cursor and not by how many items came.
struct MinePage {
  std::string player_id;
  std::vector<MineItem> items;
  std::optional<std::string> next_cursor{};
};
struct CandidateGames {
  std::string player_id;
  std::vector<catalog::Game> games;
};

constexpr auto describe(json::tag<Posted>) {
  return json::record<Posted>("Posted", json::lenient, json::member("playerId", &Posted::player_id),
                              json::member("ideaId", &Posted::idea_id));
}
constexpr auto describe(json::tag<Uploaded>) {
  return json::record<Uploaded>("Uploaded", json::lenient, json::member("playerId", &Uploaded::player_id),
                                json::member("imageId", &Uploaded::image_id));
}
constexpr auto describe(json::tag<MinePage>) {
  return json::record<MinePage>("MinePage", json::lenient, json::member("playerId", &MinePage::player_id),
                                json::member("items", &MinePage::items),
                                json::member("nextCursor", &MinePage::next_cursor, json::absent_as_null));
}
constexpr auto describe(json::tag<CandidateGames>) {
  return json::record<CandidateGames>("CandidateGames", json::lenient,
                                      json::member("playerId", &CandidateGames::player_id),
                                      json::member("games", &CandidateGames::games));
}

using BoardReply = std::variant<Posted, Uploaded, MinePage, CandidateGames>;

// Reply tags mostly repeat the request's tag: "image", "mine" and "candidates" are the same on
// both sides, while "post" is answered by "posted". The C++ names differ more, so
// {"kind":"image","playerId":"p1","imageId":"i1"} becomes an Uploaded and not an Image.
constexpr auto describe(json::tag<BoardReply>) {
  return json::internally_tagged<BoardReply>(
      "BoardReply", "kind", json::Options{}, json::kind<Posted>("posted"), json::kind<Uploaded>("image"),
      json::kind<MinePage>("mine"), json::kind<CandidateGames>("candidates"));
}

// ---- the codes the daemon refuses an idea or board action with (a closed set) ----

enum class Problem : std::uint8_t {
  // This code has the value 0, so a value-initialised Problem reads as a real refusal. Use an
  // optional where there may be no problem.
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  not_found,
  forbidden,
  age_restricted,
  social_restricted,
  handle_required,
  text_not_allowed,
  conflict,
  rate_limited,
  daily_limit,
  idea_duplicate,
  image_not_ready,
  images_unavailable,
  idea_claimed,
  already_claimed,
  claim_limit,
  reclaim_limit,
  claim_not_active,
  game_already_linked,
  game_not_eligible,
};

// Each code is listed twice, in the enumeration and here, with the same spelling. A new code has
// to be added in both places, since an enumerator without an entry here has no JSON name.
constexpr auto describe(json::tag<Problem>) {
  return json::enumeration<Problem>(
      "Problem", json::Options{}, json::named(Problem::sign_in_required, "sign_in_required"),
      json::named(Problem::unavailable, "unavailable"),
      json::named(Problem::invalid_response, "invalid_response"),
      json::named(Problem::invalid_request, "invalid_request"), json::named(Problem::not_found, "not_found"),
      json::named(Problem::forbidden, "forbidden"), json::named(Problem::age_restricted, "age_restricted"),
      json::named(Problem::social_restricted, "social_restricted"),
      json::named(Problem::handle_required, "handle_required"),
      json::named(Problem::text_not_allowed, "text_not_allowed"), json::named(Problem::conflict, "conflict"),
      json::named(Problem::rate_limited, "rate_limited"), json::named(Problem::daily_limit, "daily_limit"),
      json::named(Problem::idea_duplicate, "idea_duplicate"),
      json::named(Problem::image_not_ready, "image_not_ready"),
      json::named(Problem::images_unavailable, "images_unavailable"),
      json::named(Problem::idea_claimed, "idea_claimed"),
      json::named(Problem::already_claimed, "already_claimed"),
      json::named(Problem::claim_limit, "claim_limit"), json::named(Problem::reclaim_limit, "reclaim_limit"),
      json::named(Problem::claim_not_active, "claim_not_active"),
      json::named(Problem::game_already_linked, "game_already_linked"),
      json::named(Problem::game_not_eligible, "game_not_eligible"));
}

}  // namespace orlume::auth::ideas
