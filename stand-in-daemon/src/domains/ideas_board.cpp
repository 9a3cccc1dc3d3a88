/*
 * Keeps the ideas board in memory: ideas with their likes, comments and claims, uploaded images,
 * and the keys of requests already carried out. The board is built with sample ideas, and its
 * actions look an idea up by id, check the request and only then change anything, so a refused
 * action adds and removes nothing. A claim's state is stored and lapses only when claims are
 * refreshed, which the listing and snapshot paths do before they show it. Counts and status are
 * worked out afresh for each reply instead of being kept on the idea.
 */
#include "ideas_board.hpp"

#include <fmt/chrono.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "orlume/core/json/record.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace board = auth::ideas;
using catalog::IdeaStatus;

// UTC at a fixed width, so comparing two of these as text compares their times, which list relies
// on, and the first ten characters are the day, which post relies on.
std::string timestamp(Clock::time_point when) {
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(Clock::to_time_t(when)));
}

struct SeedIdea {
  std::string_view title;
  std::string_view body;
  // An idea with one tag leaves the second empty, and the constructor skips it.
  std::array<std::string_view, 2> tags;
  // A starting figure: shown adds the players who like the idea on top of it.
  std::uint64_t likes;
  // Counted back from the moment the board is built, so the samples keep their ages whenever the
  // daemon starts.
  int days_old;
  std::string_view image;  // one of the starter pictures the page ships
};

// The position gives the id, idea-1 to idea-10, and the constructor hands claims and a made game
// to the first four by number. Moving or inserting an entry changes which idea gets them.
constexpr std::array<SeedIdea, 10> SEEDS{{
    {"A lighthouse keeper who trades stories for oil",
     "Each night a ship arrives with a tale; keep the light burning by listening well.",
     {"Cozy", "Adventure"},
     412,
     30,
     "/ideas/starter/lighthouse-keeper.webp"},
    {"Co-op bakery against the clock",
     "Two to four friends run a bakery where the oven has opinions.",
     {"Co-op", "Simulation"},
     377,
     21,
     "/ideas/starter/co-op-bakery.webp"},
    {"Rhythm game played on train tracks",
     "Switch tracks to the beat and keep every train on time.",
     {"Rhythm", "Puzzle"},
     298,
     14,
     "/ideas/starter/rhythm-tracks.webp"},
    {"Haunted museum night shift",
     "Catalogue the exhibits before they rearrange themselves at midnight.",
     {"Horror", "Puzzle"},
     251,
     12,
     "/ideas/starter/haunted-museum.webp"},
    {"Racing snails with tiny jetpacks",
     "Slow at first, then far too fast.",
     {"Racing", ""},
     188,
     9,
     "/ideas/starter/jetpack-snails.webp"},
    {"City builder on the back of a whale",
     "Your town travels; balance the weight or the whale dives.",
     {"Strategy", "Simulation"},
     164,
     6,
     "/ideas/starter/whale-city.webp"},
    {"Puzzle garden that grows from your mistakes",
     "Every wrong move plants something new.",
     {"Puzzle", "Cozy"},
     97,
     4,
     "/ideas/starter/puzzle-garden.webp"},
    {"Postal service for ghosts",
     "Deliver letters between the living and the lingering.",
     {"Adventure", "Cozy"},
     63,
     3,
     "/ideas/starter/ghost-post.webp"},
    {"Tower defence where you are the tower",
     "Grow rooms and traps as the siege goes on.",
     {"Strategy", "Action"},
     41,
     2,
     "/ideas/starter/tower-defence.webp"},
    {"Weather forecaster for a tiny island",
     "Get tomorrow right and the islanders thrive.",
     {"Simulation", ""},
     12,
     1,
     "/ideas/starter/island-weather.webp"},
}};

// Indexed by the who of claim_on, which also forms the player ids creator-0 to creator-2.
constexpr std::array<std::string_view, 3> CLAIMANTS{"Pixel Orchard", "Moth & Lantern", "Quiet Fox Games"};

// Makes titles comparable by lowering the case and trimming both ends; spaces inside stay. "
// Night Shift " becomes "night shift". Text of nothing but blanks comes back empty, which callers
// use as their test for a missing title or comment.
std::string folded(std::string_view text) {
  std::string out;
  // The cast matters: tolower is undefined for negative values, which a plain char can hold.
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto first = out.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" \t\n") - first + 1);
}

// The bytes a file of this type starts with.
bool looks_like(std::string_view type, std::string_view bytes) {
  if (type == "image/png") return bytes.starts_with("\x89PNG\r\n\x1a\n");
  if (type == "image/jpeg") return bytes.starts_with("\xff\xd8\xff");
  // Bytes 4 to 7 of a RIFF file hold its size, so the check skips from the first tag to the one at
  // byte 8.
  if (type == "image/webp")
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP";
  return false;
}

std::optional<std::string> decoded(const std::string& base64) {
  // Four characters carry three bytes. The division drops up to three left-over characters, and
  // the extra 3 makes up for them: 10 characters reserve 9 bytes.
  std::string bytes(base64.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  // No characters are set to be ignored, and with no end pointer libsodium fails on input it can't
  // read to the end, so stray characters or line breaks refuse the whole image.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), base64.data(),
                        base64.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

// Goes by the stored state, not the deadline, so refresh_claims has to run first where a lapsed
// claim must not count.
bool running(const BoardClaim& claim) {
  return claim.shown.state == "active";
}

}  // namespace

std::optional<IdeaProblem> problem_named(const std::string& text) {
  // Reads the text as if it were the problem's JSON form, so the codes recognised are the ones the
  // protocol itself uses.
  auto code = json::read<IdeaProblem>(json::Value::string(text));
  if (!code) return std::nullopt;
  return *code;
}

IdeasBoard& IdeasBoard::held_by(World::Turn& world, const std::vector<catalog::Game>& catalogue) {
  // The catalogue is needed only while the builder runs. The board copies ids out of it, and later
  // methods that need games take the catalogue as an argument.
  return world.model<IdeasBoard>([&catalogue] { return IdeasBoard(catalogue); });
}

IdeasBoard::IdeasBoard(const std::vector<catalog::Game>& catalogue) {
  for (const catalog::Game& game : catalogue) {
    // The first three games that are already out become the studio's own, the ones claim and
    // candidates accept.
    if (studio_games_.size() < 3 && !game.upcoming && !game.in_development) studio_games_.push_back(game.id);
  }
  // Read once, so all sample dates and deadlines are measured from the same moment.
  const Clock::time_point now = Clock::now();
  std::size_t number = 0;
  for (const SeedIdea& seed : SEEDS) {
    ++number;
    BoardIdea idea;
    // Ideas 3, 6 and 9 have no author name, which gives the page a case without one.
    idea.idea = {.id = "idea-" + std::to_string(number),
                 .title = std::string(seed.title),
                 .body = std::string(seed.body),
                 .tags = {},
                 .author = number % 3 == 0 ? std::nullopt
                                           : std::optional<std::string>("Dreamer " + std::to_string(number)),
                 .created_at = timestamp(now - std::chrono::hours(24 * seed.days_old)),
                 .status = IdeaStatus::open,
                 .images = {std::string(seed.image)}};
    for (const std::string_view tag : seed.tags)
      if (!tag.empty()) idea.idea.tags.emplace_back(tag);
    idea.seeded_likes = seed.likes;
    idea.comments.push_back({.id = idea.idea.id + "-c1",
                             .author = "Sam",
                             .author_id = "player-sam",
                             .body = "I would play this tonight.",
                             .created_at = timestamp(now - std::chrono::hours(20))});
    // Ideas 2 and 4 are being made, idea 4 twice; idea 1 was made into a demo game; idea 3 had a claim lapse.
    const auto claim_on = [&](std::size_t who, std::chrono::hours claimed_ago, std::chrono::hours left) {
      // Claims change state but are never removed, so the count plus one is a fresh number: idea 4
      // gets idea-4-claim-1 and idea-4-claim-2. The method claim numbers its own the same way.
      const std::string id = idea.idea.id + "-claim-" + std::to_string(idea.claims.size() + 1);
      // Only the sign of left counts, and it picks the starting state. The deadline comes from
      // claimed_ago and CLAIM_TIME, so a claim seeded as active stays so only while CLAIM_TIME is
      // longer than claimed_ago.
      idea.claims.push_back({.shown = {.id = id,
                                       .state = left.count() > 0 ? "active" : "expired",
                                       .claimed_at = timestamp(now - claimed_ago),
                                       .deadline_at = timestamp(now - claimed_ago + CLAIM_TIME),
                                       .claimant = std::string(CLAIMANTS[who])},
                             .player_id = "creator-" + std::to_string(who),
                             .deadline = now - claimed_ago + CLAIM_TIME});
    };
    if (number == 2 || number == 4) claim_on(0, std::chrono::hours(24 * 3), std::chrono::hours(1));
    if (number == 4) claim_on(1, std::chrono::hours(30), std::chrono::hours(1));
    if (number == 3) claim_on(2, std::chrono::hours(24 * 9), std::chrono::hours(0));
    // A studio game can only have come from the catalogue, so this test also ensures that back()
    // has an element to return.
    if (number == 1 && !studio_games_.empty()) idea.made_game_ids.push_back(catalogue.back().id);
    ideas_.push_back(std::move(idea));
  }
}

// Deleted ideas stay in ideas_ but are treated as unknown here. The pointer refers into ideas_, so
// use it before anything is added there.
BoardIdea* IdeasBoard::find(const std::string& id) {
  for (BoardIdea& idea : ideas_)
    if (idea.idea.id == id && !idea.deleted) return &idea;
  return nullptr;
}

// Claims whose time ran out lapse as the idea is next looked at.
void IdeasBoard::refresh_claims(BoardIdea& idea) {
  // Only an active claim can expire; released and completed ones keep their state. A deadline
  // equal to the present moment has passed.
  for (BoardClaim& claim : idea.claims)
    if (running(claim) && claim.deadline <= Clock::now()) claim.shown.state = "expired";
}

// Works on a copy and fills in the figures that depend on likes, comments, claims and games. An
// idea seeded with 412 likes and liked by two players shows 414.
catalog::Idea IdeasBoard::shown(const BoardIdea& idea) {
  catalog::Idea out = idea.idea;
  out.like_count = idea.seeded_likes + idea.likers.size();
  out.comment_count = idea.comments.size();
  out.made_count = idea.made_game_ids.size();
  out.active_claim_count = static_cast<std::uint64_t>(std::ranges::count_if(idea.claims, running));
  // A made game outranks running claims: an idea with one game and two active claims shows as
  // made.
  out.status = out.made_count > 0           ? IdeaStatus::made
               : out.active_claim_count > 0 ? IdeaStatus::being_made
                                            : IdeaStatus::open;
  return out;
}

std::vector<catalog::Idea> IdeasBoard::list(catalog::IdeaSort sort, std::optional<IdeaStatus> status) {
  std::vector<catalog::Idea> out;
  for (BoardIdea& idea : ideas_) {
    if (idea.deleted) continue;
    refresh_claims(idea);
    catalog::Idea one = shown(idea);
    // The filter uses the status just worked out, since the one stored on the idea isn't updated.
    if (!status || one.status == *status) out.push_back(std::move(one));
  }
  // Most liked first, or else newest first by comparing the timestamps as text. Ties keep the
  // board's order, so cursors into an unchanged list stay meaningful.
  if (sort == catalog::IdeaSort::top)
    std::ranges::stable_sort(out, std::greater<>{}, &catalog::Idea::like_count);
  else
    std::ranges::stable_sort(out, std::greater<>{}, &catalog::Idea::created_at);
  return out;
}

Result<catalog::IdeaInFull, IdeaProblem> IdeasBoard::one(const std::string& id,
                                                         const std::vector<catalog::Game>& catalogue) {
  BoardIdea* idea = find(id);
  if (idea == nullptr) return fail(IdeaProblem::not_found);
  refresh_claims(*idea);
  catalog::IdeaInFull full{.idea = shown(*idea), .comments = idea->comments, .made = {}, .claims = {}};
  // Follows catalogue order and leaves out linked ids the catalogue doesn't have, so this list can
  // be shorter than made_count.
  for (const catalog::Game& game : catalogue)
    if (std::ranges::find(idea->made_game_ids, game.id) != idea->made_game_ids.end())
      full.made.push_back(game);
  // Past claims are included, whatever their state.
  for (const BoardClaim& claim : idea->claims) full.claims.push_back(claim.shown);
  return full;
}

board::Snapshot IdeasBoard::snapshot(const std::string& player, BoardIdea& idea) {
  // Must come first: the player's own claim, the counts and the rights below all depend on which
  // claims still run.
  refresh_claims(idea);
  std::optional<std::string> own;
  for (const BoardClaim& claim : idea.claims)
    if (claim.player_id == player && running(claim)) own = claim.shown.id;
  // Decides both rights below: the author may delete at any time, but may edit only while nobody
  // has a running claim, as edit also demands.
  const bool mine = idea.author_id == player;
  const catalog::Idea counted = shown(idea);
  // The revision goes out so that the client can send it back as expected_revision with its next
  // edit.
  return {.player_id = player,
          .idea_id = idea.idea.id,
          .liked = idea.likers.contains(player),
          .likes = counted.like_count,
          .viewer = board::Viewer{.own_claim_id = own,
                                  .can_claim = !own && counted.made_count == 0,
                                  .can_edit = mine && counted.active_claim_count == 0,
                                  .can_delete = mine,
                                  .revision = idea.revision}};
}

// Serves two requests. With a game, it links that finished game at once and adds no claim; without
// one, it starts a timed claim, subject to the limits below.
std::optional<IdeaProblem> IdeasBoard::claim(const std::string& player, BoardIdea& idea,
                                             const std::optional<std::string>& game) {
  if (game) {
    if (std::ranges::find(studio_games_, *game) == studio_games_.end()) return IdeaProblem::game_not_eligible;
    if (std::ranges::find(idea.made_game_ids, *game) != idea.made_game_ids.end())
      return IdeaProblem::game_already_linked;
    idea.made_game_ids.push_back(*game);
    return std::nullopt;
  }
  std::size_t running_now = 0;
  // Counts the player's running claims across the board, refreshing each idea so that lapsed
  // claims don't use up the allowance. This idea is refreshed along with the others, which the
  // checks below depend on.
  for (BoardIdea& other : ideas_) {
    refresh_claims(other);
    running_now += static_cast<std::size_t>(std::ranges::count_if(
        other.claims, [&](const BoardClaim& c) { return c.player_id == player && running(c); }));
  }
  // Counts this player's claims in any state, so released and expired ones also use up
  // CLAIMS_PER_IDEA.
  const auto on_this =
      std::ranges::count_if(idea.claims, [&](const BoardClaim& c) { return c.player_id == player; });
  // Tested before the two limits, so a player who already has a running claim here hears that
  // rather than a limit.
  if (std::ranges::any_of(idea.claims,
                          [&](const BoardClaim& c) { return c.player_id == player && running(c); }))
    return IdeaProblem::already_claimed;
  if (static_cast<std::size_t>(on_this) >= CLAIMS_PER_IDEA) return IdeaProblem::reclaim_limit;
  if (running_now >= CLAIMS_AT_ONCE) return IdeaProblem::claim_limit;
  const Clock::time_point now = Clock::now();
  // The text in shown is for display, while deadline is the value refresh_claims compares. Both
  // come from the same moment, so they agree.
  idea.claims.push_back({.shown = {.id = idea.idea.id + "-claim-" + std::to_string(idea.claims.size() + 1),
                                   .state = "active",
                                   .claimed_at = timestamp(now),
                                   .deadline_at = timestamp(now + CLAIM_TIME),
                                   .claimant = "Demo Player"},
                         .player_id = player,
                         .deadline = now + CLAIM_TIME});
  return std::nullopt;
}

std::optional<IdeaProblem> IdeasBoard::link(const std::string& player, BoardIdea& idea,
                                            const std::string& claim_id, const std::string& game_id) {
  auto claim = std::ranges::find_if(idea.claims, [&](const BoardClaim& c) { return c.shown.id == claim_id; });
  // An unknown claim and another player's claim get the same answer.
  if (claim == idea.claims.end() || claim->player_id != player) return IdeaProblem::forbidden;
  if (!running(*claim)) return IdeaProblem::claim_not_active;
  // Given a game, claim only adds to made_game_ids and leaves idea.claims alone, so the iterator
  // found above stays valid. The claim is completed only after the link succeeds; a refused game
  // leaves it running.
  if (auto refused = this->claim(player, idea, game_id)) return refused;
  claim->shown.state = "completed";
  return std::nullopt;
}

std::optional<IdeaProblem> IdeasBoard::edit(const std::string& player, BoardIdea& idea,
                                            const board::Edit& edit) {
  if (idea.author_id != player) return IdeaProblem::forbidden;
  // A repeat of an edit already made succeeds without changing anything. This has to come before
  // the revision check, because the first pass raised the revision and the repeat would be
  // answered with a conflict.
  if (keys_.contains(edit.key)) return std::nullopt;
  if (std::ranges::any_of(idea.claims, running)) return IdeaProblem::idea_claimed;
  // Guards against overwriting an edit the sender hasn't seen. If two edits both expect revision
  // 3, the first makes it 4 and the second gets a conflict.
  if (edit.expected_revision != idea.revision) return IdeaProblem::conflict;
  // Folding is only the test for blankness; the title is stored as it was typed.
  if (edit.title && folded(*edit.title).empty()) return IdeaProblem::invalid_request;
  if (edit.title) idea.idea.title = *edit.title;
  if (edit.body) idea.idea.body = *edit.body;
  ++idea.revision;
  // Posts, comments and edits share keys_, so a key used for one of them counts as used for the
  // others.
  keys_[edit.key] = idea.idea.id;
  return std::nullopt;
}

Result<board::Snapshot, IdeaProblem> IdeasBoard::act(const std::string& player, const std::string& idea_id,
                                                     const board::Action& action) {
  BoardIdea* idea = find(idea_id);
  // An unknown or deleted idea stops here, so the branches below can use the pointer freely. They
  // leave their verdict in refused, which is answered in one place at the end.
  if (idea == nullptr) return fail(IdeaProblem::not_found);
  std::optional<IdeaProblem> refused;
  if (const auto* like = std::get_if<board::Like>(&action)) {
    if (like->liked)
      idea->likers.insert(player);
    else
      idea->likers.erase(player);
  } else if (const auto* comment = std::get_if<board::Comment>(&action)) {
    // Blank text is refused before the key is stored, so the same key can be sent again with real
    // text. A key already known adds no second comment and still succeeds. The id joins the
    // comment count to the start of the key, because the count can repeat after a deletion.
    if (folded(comment->body).empty())
      refused = IdeaProblem::invalid_request;
    else if (keys_.emplace(comment->key, idea_id).second)
      idea->comments.push_back(
          {.id = idea_id + "-c" + std::to_string(idea->comments.size() + 1) + "-" + comment->key.substr(0, 8),
           .author = "Demo Player",
           .author_id = player,
           .body = comment->body,
           .created_at = timestamp(Clock::now())});
  } else if (const auto* gone = std::get_if<board::DeleteComment>(&action)) {
    auto found = std::ranges::find(idea->comments, gone->comment_id, &catalog::IdeaComment::id);
    // A missing comment is not_found, and one by another player is forbidden.
    if (found == idea->comments.end())
      refused = IdeaProblem::not_found;
    else if (found->author_id != player)
      refused = IdeaProblem::forbidden;
    else
      idea->comments.erase(found);
  } else if (const auto* claiming = std::get_if<board::Claim>(&action)) {
    refused = claim(player, *idea, claiming->game_id);
  } else if (const auto* release = std::get_if<board::Release>(&action)) {
    auto found = std::ranges::find_if(idea->claims,
                                      [&](const BoardClaim& c) { return c.shown.id == release->claim_id; });
    // A released claim keeps its place in the list, where it still counts towards the limit for
    // each idea.
    if (found == idea->claims.end() || found->player_id != player)
      refused = IdeaProblem::forbidden;
    else if (!running(*found))
      refused = IdeaProblem::claim_not_active;
    else
      found->shown.state = "released";
  } else if (const auto* linking = std::get_if<board::Link>(&action)) {
    refused = link(player, *idea, linking->claim_id, linking->game_id);
  } else if (const auto* editing = std::get_if<board::Edit>(&action)) {
    refused = edit(player, *idea, *editing);
  } else if (std::holds_alternative<board::Delete>(action)) {
    // Deleting only sets a flag, so the pointer remains good for the snapshot below, while later
    // lookups no longer find the idea.
    if (idea->author_id != player)
      refused = IdeaProblem::forbidden;
    else
      idea->deleted = true;
  }
  // The snapshot is taken after the change, so its counts and rights already include it.
  if (refused) return fail(*refused);
  return snapshot(player, *idea);
}

Result<std::string, IdeaProblem> IdeasBoard::post(const std::string& player, const board::Post& post) {
  // A resent post gets the id of the idea made the first time, before any limit or duplicate check
  // could refuse it.
  if (auto made = keys_.find(post.key); made != keys_.end()) return made->second;
  const std::string title = folded(post.title);
  if (title.empty() || post.tags.size() > 5) return fail(IdeaProblem::invalid_request);
  // The day part of the timestamp, so the daily allowance starts afresh at midnight UTC.
  const std::string today = timestamp(Clock::now()).substr(0, 10);
  std::size_t posted_today = 0;
  for (const BoardIdea& idea : ideas_) {
    // Only this player's ideas from today go further, so the duplicate check doesn't look at other
    // players or earlier days.
    if (idea.author_id != player || !idea.idea.created_at.starts_with(today)) continue;
    ++posted_today;
    // Both sides are folded, so a change of case or outer spaces doesn't make a title new.
    if (folded(idea.idea.title) == title) return fail(IdeaProblem::idea_duplicate);
  }
  if (posted_today >= DAILY_POSTS) return fail(IdeaProblem::daily_limit);
  // Each image must have been uploaded by this player and not used in an earlier post. All are
  // checked before any is marked, so a refusal over the second image leaves the first one free to
  // use.
  for (const std::string& id : post.image_ids) {
    auto stored = images_.find(id);
    if (stored == images_.end() || stored->second.player_id != player || stored->second.posted)
      return fail(IdeaProblem::image_not_ready);
  }
  for (const std::string& id : post.image_ids) images_[id].posted = true;
  BoardIdea idea;
  idea.idea = {.id = "idea-posted-" + std::to_string(++made_),
               .title = post.title,
               .body = post.body,
               .tags = post.tags,
               .author = "Demo Player",
               .created_at = timestamp(Clock::now()),
               .status = IdeaStatus::open,
               .images = post.image_ids};
  idea.author_id = player;
  // Stored only once the post has passed its checks, so a refused post can be corrected and sent
  // again under the same key.
  keys_[post.key] = idea.idea.id;
  ideas_.push_back(std::move(idea));
  // Read from the stored idea, since the local one has been moved from.
  return ideas_.back().idea.id;
}

Result<std::string, IdeaProblem> IdeasBoard::upload(const std::string& player, const board::Image& image) {
  const std::optional<std::string> bytes = decoded(image.data);
  // The size limit applies to the decoded bytes, not the longer base64 text, and the content must
  // begin as its declared type does.
  if (!bytes || bytes->empty() || bytes->size() > IMAGE_BYTES || !looks_like(image.content_type, *bytes))
    return fail(IdeaProblem::invalid_request);
  // Images are never removed, so the count plus one is an unused id.
  const std::string id = "idea-image-" + std::to_string(images_.size() + 1);
  // The base64 text is kept as received, and idea_image puts it into a data: URL without encoding
  // it again.
  images_[id] = {
      .player_id = player, .content_type = image.content_type, .base64 = image.data, .posted = false};
  return id;
}

const StoredImage* IdeasBoard::image(const std::string& id) const {
  auto found = images_.find(id);
  return found == images_.end() ? nullptr : &found->second;
}

std::vector<board::MineItem> IdeasBoard::mine(const std::string& player, board::MineList list) {
  std::vector<board::MineItem> items;
  for (BoardIdea& idea : ideas_) {
    if (idea.deleted) continue;
    refresh_claims(idea);
    // The likes list has one entry for each liked idea. Otherwise there is one for each of the
    // player's claims, in any state, so an idea claimed twice appears twice.
    if (list == board::MineList::likes) {
      if (idea.likers.contains(player)) items.push_back({.idea = shown(idea), .claim = std::nullopt});
      continue;
    }
    for (const BoardClaim& claim : idea.claims)
      if (claim.player_id == player)
        items.push_back(
            {.idea = shown(idea),
             .claim = board::OwnClaim{.state = claim.shown.state, .deadline_at = claim.shown.deadline_at}});
  }
  return items;
}

Result<std::vector<catalog::Game>, IdeaProblem> IdeasBoard::candidates(
    const std::string&, const std::string& idea_id, const std::vector<catalog::Game>& catalogue) {
  BoardIdea* idea = find(idea_id);
  if (idea == nullptr) return fail(IdeaProblem::not_found);
  std::vector<catalog::Game> games;
  // Offers the studio's games not yet linked to this idea. These are the same two tests that claim
  // applies to a game, so what is offered here passes them there.
  for (const catalog::Game& game : catalogue)
    if (std::ranges::find(studio_games_, game.id) != studio_games_.end() &&
        std::ranges::find(idea->made_game_ids, game.id) == idea->made_game_ids.end())
      games.push_back(game);
  return games;
}

}  // namespace orlume::stand_in::domains
