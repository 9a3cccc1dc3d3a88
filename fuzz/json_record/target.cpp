// The record kit's record reader, on one strict and one lenient record covering the member
// presences, enums, lists, nesting and a tagged union. Property: a record read from text writes
// back to text that reads to the same record, in both orders of keys.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/record.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

// Takes one input through read, write and read again as either an Order or a Listing. Each
// describe() gives the JSON form of its type, and they nest: an Order holds a Tier, Pixels and an
// Action, which is a Refresh or a Rename. round_trip() then compares whole records with their
// defaulted operator==, so a new field needs its member in describe() as well.
enum class Tier : std::uint8_t { free, plus, studio };

// The three integer types differ in range: 300 fits green but not red, and -1 fits only blue.
struct Pixel {
  std::uint8_t red = 0;
  std::uint16_t green = 0;
  std::int32_t blue = 0;
  bool operator==(const Pixel&) const = default;
};

struct Refresh {
  bool operator==(const Refresh&) const = default;
};
struct Rename {
  std::string name;
  bool operator==(const Rename&) const = default;
};
using Action = std::variant<Refresh, Rename>;

// Read strictly: unknown and duplicate members are refused.
struct Order {
  std::string id;
  std::uint64_t amount = 0;
  Tier tier = Tier::free;
  std::optional<std::string> note;
  std::vector<Pixel> pixels;
  Action action;
  bool operator==(const Order&) const = default;
};

// Read leniently: unknown members are skipped.
struct Listing {
  std::string title;
  std::optional<std::string> artwork;
  std::optional<std::uint32_t> cursor;
  // Starts at the same value that describe() gives for a missing homeEligible; keep the two in
  // step.
  bool home_eligible = true;
  std::int64_t score = 0;
  // Compared exactly, so the written digits must read back to the very same double.
  double rating = 0;
  std::vector<std::string> tags;
  std::optional<Tier> tier;
  bool operator==(const Listing&) const = default;
};

constexpr auto describe(json::tag<Tier>) {
  return json::enumeration<Tier>("Tier", json::single_key_form, json::named(Tier::free, "free"),
                                 json::named(Tier::plus, "plus"), json::named(Tier::studio, "studio"));
}
constexpr auto describe(json::tag<Pixel>) {
  return json::record<Pixel>("Pixel", json::strict | json::array_form, json::member("red", &Pixel::red),
                             json::member("green", &Pixel::green), json::member("blue", &Pixel::blue));
}
constexpr auto describe(json::tag<Refresh>) {
  return json::record<Refresh>("Refresh", json::strict);
}
constexpr auto describe(json::tag<Rename>) {
  return json::record<Rename>("Rename", json::strict, json::member("name", &Rename::name));
}
// The tag lies beside the chosen record's own members: {"kind":"rename","name":"x"} is a Rename.
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::array_form, json::kind<Refresh>("refresh"),
                                         json::kind<Rename>("rename"));
}
constexpr auto describe(json::tag<Order>) {
  return json::record<Order>("Order", json::strict, json::member("id", &Order::id),
                             json::member("amount", &Order::amount), json::member("tier", &Order::tier),
                             json::member("note", &Order::note, json::absent_as_null),
                             json::member("pixels", &Order::pixels), json::member("action", &Order::action));
}
// The optionals artwork and cursor follow different presence rules, yet an empty one must come
// back empty under both.
constexpr auto describe(json::tag<Listing>) {
  return json::record<Listing>("Listing", json::lenient | json::array_form,
                               json::member("title", &Listing::title),
                               json::member("artwork", &Listing::artwork, json::absent_as_null),
                               json::member("cursor", &Listing::cursor, json::left_out_when_absent),
                               json::member("homeEligible", &Listing::home_eligible, json::defaults_to(true)),
                               json::member("score", &Listing::score, json::defaulted),
                               json::member("rating", &Listing::rating, json::defaulted),
                               json::member("tags", &Listing::tags, json::defaulted),
                               json::member("tier", &Listing::tier, json::left_out_when_absent));
}

template <typename T>
void round_trip(std::string_view text) {
  // A refusal is a normal outcome and ends the check, as long as it carries a message.
  auto record = json::read_text<T>(text);
  if (!record) {
    require(!record.error().text.empty(), "a refusal says why");
    return;
  }
  for (auto written : {json::write(*record), json::write_sorted(*record)}) {
    require(written.has_value(), "a read record can be written");
    auto again = json::read_text<T>(*written);
    require(again.has_value(), "written text reads back", *written);
    // Records are compared, not texts, because the input may differ from the written form in
    // spacing, key order or omitted defaults.
    require(*again == *record, "written text reads back to the same record", *written);
  }
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume::fuzz;
  // Without a first byte there is nothing to pick by, and size - 1 would wrap round. A single byte
  // is enough and gives an empty document.
  if (size == 0) return 0;
  // The first byte picks the record, so one corpus grows both.
  auto text = as_text(data + 1, size - 1);
  // Only the lowest bit counts: a first character '1' (0x31) picks Listing, '0' (0x30) picks
  // Order.
  if (data[0] & 1) {
    round_trip<Listing>(text);
  } else {
    round_trip<Order>(text);
  }
  return 0;
}
