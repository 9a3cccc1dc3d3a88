// The ideas board: pages of ideas and one idea in full, the player's actions on an idea, posts,
// image uploads and the player's own lists. The board's rules are in ideas_board.cpp; cursors and
// image ids from requests are looked up among those handed out.

#include <string>
#include <vector>

#include "../replies.hpp"
#include "domains.hpp"
#include "ideas_board.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/ideas/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace board = auth::ideas;

// The board lives beside the catalogue, whose games ideas are made into.
constexpr std::size_t IDEAS_PAGE = 8;

// Without a catalogue in the visit's state this gives an empty list. It is static so that the
// returned reference outlives the call.
const std::vector<catalog::Game>& games(const Visit& visit) {
  static const std::vector<catalog::Game> none;
  const auto* seeded = visit.state() ? std::get_if<catalog::response::Catalog>(visit.state()) : nullptr;
  return seeded ? seeded->page.items : none;
}

IdeasBoard& the_board(Visit& visit) {
  return IdeasBoard::held_by(visit.world(), games(visit));
}

protocol::Response refused(IdeaProblem problem) {
  return ideas::response::IdeaRejected{protocol::VERSION, problem};
}
protocol::Response ideas_sign_in_required() {
  return refused(IdeaProblem::sign_in_required);
}

// Under the scenario, a text that names a problem code is refused with it.
std::optional<IdeaProblem> scripted(Visit& visit, const std::string& text) {
  // Outside this scenario the text is not examined, so a title that happens to spell a problem
  // code is treated like any other.
  if (visit.world().scenario() != Scenario::IdeaProblems) return std::nullopt;
  return problem_named(text);
}

// A page of `items` from the cursor handed out with the page before it; nullopt for any other cursor.
template <typename T>
std::optional<std::pair<std::vector<T>, std::optional<std::string>>> page_of(
    const std::vector<T>& items, const std::string& listing, const std::optional<std::string>& cursor) {
  // With 20 items the pages cover 0 to 7, 8 to 15 and 16 to 19, and the cursors handed out end in
  // /8 and /16.
  std::size_t offset = 0;
  if (cursor) {
    // The cursor isn't parsed. Each one that could have been handed out for this listing is
    // rebuilt and compared, so one ending in /5, or one from another listing, runs past the end
    // and is refused. The search starts at the second page because the first has no cursor.
    for (offset = IDEAS_PAGE; offset < items.size() && listing + "/" + std::to_string(offset) != *cursor;)
      offset += IDEAS_PAGE;
    if (offset >= items.size()) return std::nullopt;
  }
  const auto end = std::min(offset + IDEAS_PAGE, items.size());
  std::vector<T> page(items.begin() + static_cast<std::ptrdiff_t>(offset),
                      items.begin() + static_cast<std::ptrdiff_t>(end));
  std::optional<std::string> next;
  // Set only while items remain: exactly 8 items make one page with no cursor.
  if (end < items.size()) next = listing + "/" + std::to_string(end);
  return std::pair{std::move(page), std::move(next)};
}

Reply ideas(const ideas::command::Ideas& asked, Visit& visit) {
  if (const auto* one = std::get_if<catalog::OneIdea>(&asked.query)) {
    auto full = the_board(visit).one(one->id, games(visit));
    if (!full) return answer(rejected(protocol::Problem::invalid_request));
    return answer(ideas::response::Ideas{protocol::VERSION, std::move(*full)});
  }
  // Relies on the query being a list once OneIdea is ruled out; std::get would throw for a further
  // kind.
  const auto& list = std::get<catalog::IdeaList>(asked.query);
  // Sort and status are part of the name, so a cursor from one ordering or filter is refused under
  // another.
  const std::string listing = "ideas/" + json::write(list.sort).value_or("") + "/" +
                              (list.status ? json::write(*list.status).value_or("") : "all");
  auto page = page_of(the_board(visit).list(list.sort, list.status), listing, list.cursor);
  if (!page) return answer(rejected(protocol::Problem::invalid_request));
  return answer(ideas::response::Ideas{
      protocol::VERSION, catalog::IdeasPage{.items = std::move(page->first), .next_cursor = page->second}});
}

// Picks the text that scripted checks: a comment's body, or an edit's title, with the edit's body
// used only when there is no title. Other actions give nothing and skip the check.
std::optional<std::string> text_of(const board::Action& action) {
  if (const auto* comment = std::get_if<board::Comment>(&action)) return comment->body;
  if (const auto* edit = std::get_if<board::Edit>(&action))
    return edit->title.value_or(edit->body.value_or(""));
  return std::nullopt;
}

Reply idea(const ideas::command::Idea& asked, Visit& visit) {
  // Comes before act, so a scripted refusal leaves the board untouched.
  if (auto text = text_of(asked.action))
    if (auto problem = scripted(visit, *text)) return answer(refused(*problem));
  auto snapshot = the_board(visit).act(asked.player_id, asked.idea_id, asked.action);
  if (!snapshot) return answer(refused(snapshot.error()));
  return answer(ideas::response::Idea{protocol::VERSION, std::move(*snapshot)});
}

// Each branch returns its own kind of reply or a problem, which idea_board turns into a refusal,
// so the branches never build a protocol response themselves.
Result<board::BoardReply, IdeaProblem> board_reply(const std::string& player,
                                                   const board::BoardAction& action, Visit& visit) {
  IdeasBoard& ideas = the_board(visit);
  if (const auto* post = std::get_if<board::Post>(&action)) {
    // Of a post, the title alone is compared with the problem codes.
    if (auto problem = scripted(visit, post->title)) return fail(*problem);
    auto posted = ideas.post(player, *post);
    if (!posted) return fail(posted.error());
    return board::Posted{.player_id = player, .idea_id = std::move(*posted)};
  }
  if (const auto* image = std::get_if<board::Image>(&action)) {
    auto stored = ideas.upload(player, *image);
    if (!stored) return fail(stored.error());
    return board::Uploaded{.player_id = player, .image_id = std::move(*stored)};
  }
  if (const auto* mine = std::get_if<board::Mine>(&action)) {
    // The prefix keeps these cursors apart from those of the public lists, which begin with
    // ideas/.
    const std::string listing = "mine/" + json::write(mine->list).value_or("");
    auto page = page_of(ideas.mine(player, mine->list), listing, mine->cursor);
    if (!page) return fail(IdeaProblem::invalid_request);
    return board::MinePage{.player_id = player, .items = std::move(page->first), .next_cursor = page->second};
  }
  // Reached only when the three kinds above didn't match. A new kind of action needs its own
  // branch before this line, or std::get throws.
  const auto& asked = std::get<board::Candidates>(action);
  auto games_to_link = ideas.candidates(player, asked.idea_id, games(visit));
  if (!games_to_link) return fail(games_to_link.error());
  return board::CandidateGames{.player_id = player, .games = std::move(*games_to_link)};
}

Reply idea_board(const ideas::command::IdeaBoard& asked, Visit& visit) {
  auto reply = board_reply(asked.player_id, asked.action, visit);
  if (!reply) return answer(refused(reply.error()));
  return answer(ideas::response::IdeaBoard{protocol::VERSION, std::move(*reply)});
}

}  // namespace

std::span<const Row> ideas_rows() {
  // Static, because the returned span points into it. Reading ideas names no sign-in refusal,
  // while acting on one and using the board do.
  static constexpr Row ROWS[] = {
      row<protocol::Command::Ideas, &ideas>(CATALOG_DATA),
      row<protocol::Command::Idea, &idea>(CATALOG_DATA, &ideas_sign_in_required),
      row<protocol::Command::IdeaBoard, &idea_board>(CATALOG_DATA, &ideas_sign_in_required),
  };
  return ROWS;
}

// An uploaded image as a data: URL, when its id was handed out and it fits in one reply.
std::optional<std::string> idea_image(Visit& visit, const std::string& id) {
  const StoredImage* image = the_board(visit).image(id);
  if (image == nullptr) return std::nullopt;
  std::string url = "data:" + image->content_type + ";base64," + image->base64;
  // Leaves 1024 bytes of the frame for what surrounds the URL. The limit applies to the encoded
  // text, which is a third longer than the image: 3000 bytes become 4000 characters.
  if (url.size() + 1024 > protocol::MAX_RESPONSE_FRAME) return std::nullopt;
  return url;
}

}  // namespace orlume::stand_in::domains
