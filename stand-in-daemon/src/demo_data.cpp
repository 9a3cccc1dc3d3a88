#include "demo_data.hpp"

#include <fstream>
#include <sstream>
#include <variant>

namespace orlume::stand_in {
namespace {

IoResult<Feed> load_feed(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(io_error(IoErrorKind::NotFound, "cannot open " + file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  auto feed = json::read_text<Feed>(text.str());
  if (!feed) return fail(io_error(IoErrorKind::InvalidData, file.string() + ": " + feed.error().text));
  if (feed->states.empty()) return fail(io_error(IoErrorKind::InvalidData, file.string() + ": no states"));
  return std::move(*feed);
}

}  // namespace

IoResult<DemoData> load_demo_data(const std::filesystem::path& folder) {
  DemoData data;
  data.account = ORLUME_TRY(load_feed(folder / "account.json"));
  data.library = ORLUME_TRY(load_feed(folder / "library.json"));
  data.social = ORLUME_TRY(load_feed(folder / "social.json"));
  data.game_checkout = ORLUME_TRY(load_feed(folder / "game_checkout.json"));
  return data;
}

const Feed* feed_for(const DemoData& data, const protocol::Command& command) {
  if (std::holds_alternative<protocol::command::AccountWatch>(command)) return &data.account;
  if (std::holds_alternative<protocol::command::LibraryWatch>(command)) return &data.library;
  if (std::holds_alternative<protocol::command::SocialWatch>(command)) return &data.social;
  if (std::holds_alternative<protocol::command::GameCheckoutWatch>(command)) return &data.game_checkout;
  return nullptr;
}

}  // namespace orlume::stand_in
