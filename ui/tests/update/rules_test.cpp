/*
 * These tests pin the rules that turn a release manifest into what the user is offered, and the
 * slot that holds the offer. Tables feed manifests and versions to highlights() and required(),
 * where a malformed member counts as absent rather than as an error. The slot tests take an offer
 * out with begin_install() and try to put it back with restore(), which works only while the
 * slot's generation is unchanged.
 */
#include "orlume/native/update/rules.hpp"

#include <gtest/gtest.h>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/native/update/available.hpp"
#include "orlume/native/update/offer.hpp"

namespace orlume::native::update {
namespace {

json::Value manifest(std::string_view text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  return value ? *value : json::Value::null();
}

TEST(Highlights, KeepTheFirstThreeShortTrimmedTexts) {
  const std::string long_text(81, 'x');
  const std::string longest(80, 'y');
  struct Case {
    std::string manifest;
    std::vector<std::string> expected;
    const char* reason;
  };
  // The first manifest holds seven entries. The trimmed first text counts; the empty text, 42 and
  // the 81 characters are skipped without using up a place; "a" and "b" fill the remaining two of
  // three places, so "c" is dropped.
  const Case cases[] = {
      {R"({"highlights":["  Faster downloads \n","",42,")" + long_text + R"(","a","b","c"]})",
       {"Faster downloads", "a", "b"},
       "trimmed; empty, number and 81 characters skipped"},
      {R"({"highlights":[")" + longest + R"("]})", {longest}, "exactly 80 characters stay"},
      {R"({"highlights":["\u00e9\u00e9"]})", {"\u00e9\u00e9"}, "characters, not bytes, are counted"},
      {R"({"highlights":["\u3000wide\u2003"]})", {"wide"}, "Unicode white space is trimmed"},
      {R"({"highlights":"text"})", {}, "not an array"},
      {R"({})", {}, "missing"},
      {R"({"highlights":[null,true,{}]})", {}, "no texts"},
  };
  for (const auto& c : cases) EXPECT_EQ(highlights(manifest(c.manifest)), c.expected) << c.reason;
}

TEST(Highlights, CountEightyCharactersOfManyBytesAsEighty) {
  std::string eighty;
  // Each of these characters takes two bytes in UTF-8, so the text has 80 characters in 160 bytes.
  // The second entry below has one more and is skipped.
  for (int i = 0; i < 80; ++i) eighty += "\u00e9";
  auto text = R"({"highlights":[")" + eighty + R"(", ")" + eighty + "\u00e9" + R"("]})";
  EXPECT_EQ(highlights(manifest(text)), std::vector<std::string>{eighty});
}

TEST(Required, FollowsTheFlagThenTheMinimumVersion) {
  struct Case {
    const char* manifest;
    const char* running;
    bool expected;
    const char* reason;
  };
  // A false flag does not settle the question: the minimum is still compared, so 1.0.14 running
  // below 1.0.15 must update. A minimum that cannot be read demands nothing, while an unreadable
  // running version counts as below a readable minimum.
  const Case cases[] = {
      {R"({"required":true,"minimumRequiredVersion":"0.1.0"})", "1.0.14", true, "the flag decides first"},
      {R"({"required":false,"minimumRequiredVersion":"1.0.15"})", "1.0.14", true, "below the minimum"},
      {R"({"minimumRequiredVersion":"1.0.14"})", "1.0.14", false, "at the minimum"},
      {R"({"minimumRequiredVersion":"1.0.15-beta.1"})", "1.0.15-alpha.1", true, "pre-release precedence"},
      {R"({"minimumRequiredVersion":"1.0.14+b"})", "1.0.14+a", true, "build metadata breaks the tie"},
      {R"({"minimumRequiredVersion":42})", "1.0.14", false, "a number is no version"},
      {R"({"minimumRequiredVersion":"soon"})", "1.0.14", false, "an unreadable minimum"},
      {R"({"minimumRequiredVersion":"1.0.15"})", "dev", true, "an unreadable running version"},
      {R"({"required":"yes"})", "1.0.14", false, "a flag that is not a boolean"},
      {R"({})", "1.0.14", false, "neither member"},
  };
  for (const auto& c : cases) EXPECT_EQ(required(manifest(c.manifest), c.running), c.expected) << c.reason;
}

TEST(SelfUpdating, IsOffForZeroAndUnreadableVersions) {
  EXPECT_TRUE(self_updating("1.0.14"));
  EXPECT_TRUE(self_updating("0.0.1"));
  EXPECT_FALSE(self_updating("0.0.0"));
  EXPECT_FALSE(self_updating("0.0.0-dev"));
  EXPECT_FALSE(self_updating("1.0"));
}

TEST(AvailableRecord, IsWrittenWithItsMembersInOrder) {
  Details details{"1.0.15", {"a"}, false, 10, 100};
  EXPECT_EQ(
      json::write(details.available(Phase::downloading)),
      R"({"version":"1.0.15","highlights":["a"],"required":false,"phase":"downloading","received":10,"total":100})");
  // An unknown total is written as null, not left out; the received count stays.
  details.total.reset();
  EXPECT_EQ(
      json::write(details.available(Phase::failed)),
      R"({"version":"1.0.15","highlights":["a"],"required":false,"phase":"failed","received":10,"total":null})");
}

struct FakeUpdate {
  std::string version;
};
using TestOffers = offer::Offers<FakeUpdate, Details>;

offer::Offer<FakeUpdate, Details> make_offer(std::string version, offer::Package package) {
  return {Details{version, {}, false, 0, std::nullopt}, FakeUpdate{version}, std::move(package)};
}

TEST(OfferSlot, TakesOnlyReadyOffersAndKeepsTheGeneration) {
  TestOffers offers;
  EXPECT_FALSE(offers.begin_install());
  offers.store(make_offer("1.0.15", offer::Failed{}));
  EXPECT_FALSE(offers.begin_install());
  EXPECT_TRUE(offers.current());
  offers.store(make_offer("1.0.15", offer::Downloading{}));
  EXPECT_FALSE(offers.begin_install());
  offers.store(make_offer("1.0.15", offer::Ready{"bytes"}));
  // Three stores make generation 3; the refused begin_install() calls did not raise it. Taking the
  // offer empties the slot without a new generation, and that unchanged number is what lets
  // restore() accept it.
  EXPECT_EQ(offers.generation(), 3u);
  auto taken = offers.begin_install();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->bytes, "bytes");
  EXPECT_EQ(taken->generation, 3u);
  EXPECT_FALSE(offers.current());
  EXPECT_EQ(offers.generation(), 3u);
  EXPECT_TRUE(offers.restore(std::move(*taken)));
  EXPECT_EQ(offer::phase_of(offers.current()->package), Phase::ready);
}

TEST(OfferSlot, DropsATakenOfferWhenACheckChangedTheSlotMeanwhile) {
  TestOffers offers;
  offers.store(make_offer("1.0.15", offer::Ready{"old"}));
  auto taken = offers.begin_install();
  ASSERT_TRUE(taken);
  // This store raises the generation from 1 to 2, so the taken offer no longer matches and the
  // newer one stays.
  offers.store(make_offer("1.0.16", offer::Downloading{}));
  EXPECT_FALSE(offers.restore(*taken));
  EXPECT_EQ(offers.current()->update.version, "1.0.16");

  offers.store(make_offer("1.0.16", offer::Ready{"new"}));
  taken = offers.begin_install();
  // Clearing counts as a change too. An empty slot alone is not enough for restore(): a withdrawn
  // offer must not come back.
  offers.clear();
  EXPECT_FALSE(offers.restore(std::move(*taken)));
  EXPECT_FALSE(offers.current());
}

}  // namespace
}  // namespace orlume::native::update
