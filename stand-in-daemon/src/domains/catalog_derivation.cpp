// The store's details of a game, derived from its id: the same on every run.

#include "catalog_derivation.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "catalog_store.hpp"

namespace orlume::stand_in::domains {
namespace {

// Each table's size is the limit given to stable_number, so adding or removing an entry can change
// what an existing game gets: a hash of 13 picks index 1 of six studios, but index 6 of seven.
constexpr std::array<std::string_view, 6> STUDIOS{"Lamplight Games", "Quiet Harbor", "Copperleaf Studio",
                                                  "North Window",    "Small Orbit",  "Tidewater Works"};
constexpr std::array<std::string_view, 5> AUTHORS{"Mira", "Tomasz", "Aiko", "Jonah", "Priya"};
constexpr std::array<std::string_view, 6> REMARKS{
    "Lovely art and a calm pace.",   "The third chapter is brilliant.",     "Played it twice with friends.",
    "A little short, but worth it.", "The music alone is worth the price.", "Hard, fair and very pretty."};
constexpr std::array<std::string_view, 4> ANSWERS{"Agreed!", "Same here, the ending got me.",
                                                  "Thanks, I'll give it a go.", "Try it with a controller."};
// "release" must stay first, because derived_updates takes REASONS[0] for version 1.
constexpr std::array<std::string_view, 4> REASONS{"release", "patch", "rollback", "recovery"};

// Month and date both come from the one number, so 3 gives 2026-04-04. The remainder by 27 keeps
// the date valid even in February. Dates rise with the number up to 11; at 12 the month wraps to
// January.
std::string day(std::uint64_t number) {
  const std::uint64_t month = 1 + number % 12;
  const std::uint64_t date = 1 + number % 27;
  return "2026-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-" +
         std::string(date < 10 ? "0" : "") + std::to_string(date) + "T09:30:00Z";
}

}  // namespace

// Each field hashes the comment's salt with its own suffix, so the draw for one does not fix the
// draw for another. Rewording a salt changes the values drawn with it.
std::vector<catalog::GameComment> seeded_comments(const catalog::Game& game) {
  std::vector<catalog::GameComment> comments;
  // The limit of 9 gives zero to eight comments, so a game may have none.
  const std::uint64_t count = stable_number(game.id + "/comments", 9);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string salt = game.id + "/comment/" + std::to_string(i);
    // A few cases hang on position, not on the hash: the third comment is edited and the fifth has
    // no body. Scores run from -5 to 34. Counting down from count dates the first comment latest:
    // of eight, the first is 2026-09-09 and the last 2026-02-02.
    comments.push_back(catalog::GameComment{
        .id = game.id + "-c" + std::to_string(i + 1),
        .author = std::string(AUTHORS[stable_number(salt, AUTHORS.size())]),
        .body = i == 4 ? std::nullopt
                       : std::optional<std::string>(REMARKS[stable_number(salt + "b", REMARKS.size())]),
        .score = static_cast<std::int64_t>(stable_number(salt + "s", 40)) - 5,
        // The first and every third comment have a few replies.
        .reply_count = i % 3 == 0 ? 1 + stable_number(salt + "r", 4) : 0,
        .created_at = day(count - i),
        .edited = i == 2,
    });
  }
  return comments;
}

// The comment's id and reply count are enough to rebuild the same replies, so they need not be
// stored. A count of zero gives an empty list.
std::vector<catalog::GameComment> seeded_replies(const catalog::GameComment& comment) {
  std::vector<catalog::GameComment> replies;
  for (std::uint64_t i = 0; i < comment.reply_count; ++i) {
    const std::string salt = comment.id + "/reply/" + std::to_string(i);
    replies.push_back(catalog::GameComment{
        .id = comment.id + "-r" + std::to_string(i + 1),
        .author = std::string(AUTHORS[stable_number(salt, AUTHORS.size())]),
        .body = std::string(ANSWERS[stable_number(salt + "b", ANSWERS.size())]),
        .score = static_cast<std::int64_t>(stable_number(salt + "s", 12)),
        .reply_count = 0,
        .created_at = comment.created_at,
        .edited = false,
    });
  }
  return replies;
}

// There is at least one update and at most seven. With four, the versions run 4, 3, 2, 1, and the
// third in the list, version 2, has no title. Version 1 is a release; later versions may draw any
// reason, "release" included.
std::vector<catalog::Update> derived_updates(const catalog::Game& game) {
  std::vector<catalog::Update> updates;
  const std::uint64_t count = 1 + stable_number(game.id + "/updates", 7);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t version = count - i;
    const std::string salt = game.id + "/update/" + std::to_string(i);
    updates.push_back(catalog::Update{
        .id = game.id + "-u" + std::to_string(version),
        .reason = std::string(version == 1 ? REASONS[0] : REASONS[stable_number(salt, REASONS.size())]),
        .activated_at = day(version * 3),
        .title =
            i % 3 == 2 ? std::nullopt : std::optional<std::string>("Version 1." + std::to_string(version)),
        .markdown =
            "- Smoother frame pacing\n- Fixes from players' reports\n- Version 1." + std::to_string(version),
    });
  }
  return updates;
}

catalog::Detail derived_detail(const catalog::Game& game, const std::vector<catalog::Game>& catalogue,
                               const std::vector<catalog::GameComment>& all, std::uint64_t likes) {
  const std::string studio(STUDIOS[stable_number(game.id + "/studio", STUDIOS.size())]);
  catalog::MoreFrom more{.name = studio, .games = {}};
  for (const catalog::Game& other : catalogue) {
    // A game's studio is not stored, so it is hashed again for each other game with the same salt
    // as above; the two salts must stay alike or the list would not match the credits.
    if (other.id != game.id && stable_number(other.id + "/studio", STUDIOS.size()) ==
                                   stable_number(game.id + "/studio", STUDIOS.size()))
      more.games.push_back(other.id);
  }
  // The total counts all comments, while the items hold only the first five; the minimum keeps the
  // end iterator inside a shorter list.
  catalog::Comments first{.total = all.size(), .items = {}, .next_cursor = std::nullopt};
  first.items.assign(all.begin(),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(all.size(), 5)));
  // This must keep the form cursor_at builds, listing then offset, because offset_of compares
  // whole strings. The 5 is the number of comments already given.
  if (all.size() > 5) first.next_cursor = game.id + "/comments/new/5";
  std::vector<catalog::Update> recent = derived_updates(game);
  // Updates come newest first, so cutting the tail keeps the latest two. The minimum stops resize
  // from adding a blank one when there is a single update.
  recent.resize(std::min<std::size_t>(recent.size(), 2));
  // The publisher depends on the last character code of the id: one ending in "2" (code 50) has a
  // publisher, one ending in "1" has none. An upcoming game has no rating and zero plays;
  // otherwise the average lies between 55 and 98 tenths.
  return catalog::Detail{
      .game = game,
      .web_playable = std::ranges::find(game.platforms, "web") != game.platforms.end(),
      .credits = catalog::Credits{.developer = studio,
                                  .publisher = game.id.back() % 2 == 0
                                                   ? std::optional<std::string>("Orlume Publishing")
                                                   : std::nullopt,
                                  .franchise = std::nullopt},
      .trailers = {},
      .likes = likes,
      .updates = std::move(recent),
      .comments = std::move(first),
      .rating = game.upcoming ? std::nullopt
                              : std::optional<catalog::Rating>(catalog::Rating{
                                    .average_tenths =
                                        static_cast<std::uint16_t>(55 + stable_number(game.id + "/r", 44)),
                                    .votes = 20 + stable_number(game.id + "/v", 3000),
                                    .observed_at = "2026-12-01T00:00:00Z"}),
      .plays = catalog::Plays{.total = game.upcoming ? 0 : stable_number(game.id + "/p", 90000),
                              .since = "2026-01-01"},
      .more_from = more.games.empty() ? std::nullopt : std::optional<catalog::MoreFrom>(std::move(more)),
  };
}

}  // namespace orlume::stand_in::domains
