#include "demo_data.hpp"

#include <fstream>
#include <sstream>

namespace orlume::stand_in {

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

}  // namespace orlume::stand_in
