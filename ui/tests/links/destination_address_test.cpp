/*
 * Checks how a destination, written as the JSON the page would send, becomes the address to open
 * or a text that refuses it. Nearly all tests are tables handed to expect_addresses, which reads
 * each JSON text into a Destination, resolves it against the test sites and compares the result.
 * Bad slugs, paths and prompts must still read as destinations, so their refusals come from
 * destination_address and not from the JSON reader. The last test uses the built-in settings
 * instead and checks the form of the addresses, not their exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "destination_sites.hpp"
#include "orlume/core/url.hpp"
#include "orlume/native/links/destination.hpp"

namespace orlume::native {
namespace {

constexpr std::string_view W = "https://www.orlume.invalid";

// expected holds the address when opens is true and the refusal text otherwise. Since opens
// defaults to true, a refusal row has to end with false.
struct AddressCase {
  const char* why;
  std::string destination;  // JSON
  std::string expected;     // the address, or the refusal text
  bool opens = true;
};

void expect_addresses(std::span<const AddressCase> cases) {
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.destination);
    auto destination = json::read_text<Destination>(c.destination);
    // Leaves the function, so the rows after an unreadable destination are not run.
    ASSERT_TRUE(destination.has_value()) << destination.error().text;
    auto address = destination_address(*destination, test::destination_sites());
    // Checked apart from the text, so a refusal whose wording happened to equal the expected
    // address would still fail.
    EXPECT_EQ(address.has_value(), c.opens);
    EXPECT_EQ(address ? *address : address.error(), c.expected);
  }
}

std::string w(std::string_view path) {
  return std::string(W) + std::string(path);
}

// A destination without data is a bare JSON string, and one with data is an object with a single
// member. Members may come in either order, as the game comments row shows, and a mod whose slug
// is missing or null opens the list of mods. Encoding depends on the place: the colon in abc:def
// becomes %3A in a path, a space becomes + in a web query but %20 in the mail subject. The engine
// prompt " a b " is trimmed before it is encoded, giving a+b.
TEST(DestinationAddress, EveryDestinationOpensItsOwnAddress) {
  const AddressCase cases[] = {
      {"remix with claude", R"({"remix_agent":{"agent":"claude","prompt":"make it faster"}})",
       "claude-invalid://claude.ai/new?q=make+it+faster"},
      {"remix with codex", R"({"remix_agent":{"agent":"codex","prompt":"a&b"}})",
       "codex-invalid://new?prompt=a%26b"},
      {"games", R"("games")", w("/games")},
      {"account", R"("account")", w("/you")},
      {"support", R"("support")", w("/support")},
      {"account deletion", R"("account_deletion")", w("/account/delete")},
      {"learn sparks", R"("learn_sparks")", w("/learn/sparks")},
      {"privacy", R"("privacy")", w("/privacy")},
      {"terms", R"("terms")", w("/terms")},
      {"refunds", R"("refunds")", w("/refunds")},
      {"parents guide", R"("parents_guide")", w("/parents-guide")},
      {"community standards", R"("community_standards")", w("/community-standards")},
      {"password reset", R"("password_reset")", "https://account.orlume.invalid/auth/forgot-password"},
      {"connected apps", R"("connected_apps")", w("/settings#connected-apps")},
      {"mods notice", R"("mods_notice")", w("/mods-notice")},
      {"download", R"("download")", w("/download")},
      {"jam rules", R"("jam_rules")", w("/events")},
      {"jam", R"({"jam":{"slug":"spring-2025"}})", w("/jams/spring-2025")},
      {"mod without slug", R"({"mod":{}})", w("/mods")},
      {"mod with null slug", R"({"mod":{"slug":null}})", w("/mods")},
      {"mod with slug", R"({"mod":{"slug":"quillmere"}})", w("/mods/quillmere")},
      {"game", R"({"game":{"gameId":"space-race","comments":false}})", w("/games/space-race")},
      {"game comments", R"({"game":{"comments":true,"gameId":"abc:def"}})",
       w("/games/abc%3Adef#comments-title")},
      {"developers", R"("developers")", w("/developers")},
      {"brand file", R"({"brandFile":{"path":"banners/wide-1.png"}})", w("/brand/banners/wide-1.png")},
      {"geist", R"("geist")", "https://typeface.invalid/font"},
      {"engine brand", R"("engine_brand")", "https://engine.orlume.invalid/brand"},
      {"brand kit", R"("brand_kit")", w("/brand/orlume-games-brand-kit.zip")},
      {"share image", R"("share_image")", w("/brand/share-images/orlume-games-og.jpg")},
      {"press email", R"("press_email")", "mailto:press@orlume.invalid"},
      {"data request", R"("data_request")",
       "mailto:support@orlume.invalid?subject=Data%20download%20request"},
      {"orlume engine", R"("orlume_engine")", "https://engine.orlume.invalid"},
      {"inventory", R"("inventory")", w("/inventory")},
      {"build", R"("build")", w("/build")},
      {"ai notice", R"("ai_notice")", w("/ai-notice")},
      {"engine create", R"({"engineCreate":{"prompt":" a b "}})",
       "https://engine.orlume.invalid/create?prompt=a+b"},
  };
  expect_addresses(cases);
}

// Both sides of the limit are tried: 64 letters open and 65 are refused. An empty slug is refused
// too, for mods as well, although a missing one opens the list. Characters that would change the
// address, such as the slash in ../admin or the question mark in a?b=c, are refused rather than
// encoded.
TEST(DestinationAddress, SlugsOfJamsAndModsAreLowerCaseLettersDigitsAndDashesUpTo64Bytes) {
  const std::string longest(64, 'a');
  const std::string too_long(65, 'a');
  const std::string jam_refused = "This jam page isn\u2019t available";
  const std::string mod_refused = "This mod page isn\u2019t available";
  const AddressCase cases[] = {
      {"64 bytes", R"({"jam":{"slug":")" + longest + R"("}})", w("/jams/" + longest)},
      {"65 bytes", R"({"jam":{"slug":")" + too_long + R"("}})", jam_refused, false},
      {"empty", R"({"jam":{"slug":""}})", jam_refused, false},
      {"upper case", R"({"jam":{"slug":"Spring"}})", jam_refused, false},
      {"underscore", R"({"jam":{"slug":"a_b"}})", jam_refused, false},
      {"a slash would leave the jams", R"({"jam":{"slug":"../admin"}})", jam_refused, false},
      {"mod upper case", R"({"mod":{"slug":"Quill"}})", mod_refused, false},
      {"mod empty", R"({"mod":{"slug":""}})", mod_refused, false},
      {"mod 65 bytes", R"({"mod":{"slug":")" + too_long + R"("}})", mod_refused, false},
      {"mod a query", R"({"mod":{"slug":"a?b=c"}})", mod_refused, false},
  };
  expect_addresses(cases);
}

// A game reference allows more than a slug does: dots and underscores pass, and so does the colon
// in the table of all destinations. A dash is accepted inside, as in a.b_c-1, but not as the first
// byte. A slash is refused, not encoded, and 129 bytes are too many.
TEST(DestinationAddress, GamesAreOpenedOnlyForGameReferences) {
  const std::string refused = "This game page isn\u2019t available";
  const AddressCase cases[] = {
      {"first byte a dash", R"({"game":{"gameId":"-abc","comments":false}})", refused, false},
      {"empty", R"({"game":{"gameId":"","comments":true}})", refused, false},
      {"129 bytes", R"({"game":{"gameId":")" + std::string(129, 'g') + R"(","comments":false}})", refused,
       false},
      {"a slash", R"({"game":{"gameId":"a/b","comments":false}})", refused, false},
      {"letters, digits, dot, underscore, dash", R"({"game":{"gameId":"a.b_c-1","comments":false}})",
       w("/games/a.b_c-1")},
  };
  expect_addresses(cases);
}

// A path is an optional folder, banners or share-images, then a stem and a lower-case extension.
// The stem may not be empty or hold a dot or capital, so .png, stem.tar.png and Stem.png are all
// refused. A folder alone has no file name left, and ../stem.png names a folder outside the two.
TEST(DestinationAddress, BrandFilesAreSlugNamedImagesInTheKitsFolders) {
  const std::string refused = "This file isn\u2019t in the brand kit";
  const AddressCase cases[] = {
      {"a banner", R"({"brandFile":{"path":"banners/stem.png"}})", w("/brand/banners/stem.png")},
      {"a share image", R"({"brandFile":{"path":"share-images/stem.jpg"}})",
       w("/brand/share-images/stem.jpg")},
      {"a file at the top", R"({"brandFile":{"path":"stem.svg"}})", w("/brand/stem.svg")},
      {"another folder", R"({"brandFile":{"path":"icons/stem.png"}})", refused, false},
      {"a folder in a folder", R"({"brandFile":{"path":"banners/x/stem.png"}})", refused, false},
      {"another extension", R"({"brandFile":{"path":"stem.gif"}})", refused, false},
      {"an upper-case extension", R"({"brandFile":{"path":"stem.PNG"}})", refused, false},
      {"an empty stem", R"({"brandFile":{"path":".png"}})", refused, false},
      {"an upper-case stem", R"({"brandFile":{"path":"Stem.png"}})", refused, false},
      {"two dots", R"({"brandFile":{"path":"stem.tar.png"}})", refused, false},
      {"no extension", R"({"brandFile":{"path":"stem"}})", refused, false},
      {"a folder alone", R"({"brandFile":{"path":"banners/"}})", refused, false},
      {"going up", R"({"brandFile":{"path":"../stem.png"}})", refused, false},
  };
  expect_addresses(cases);
}

// The second row fixes the order of the checks: with both an empty prompt and an unknown agent,
// the prompt's refusal is the one reported. Agent names are matched exactly, so neither a capital
// nor a trailing space is forgiven.
TEST(DestinationAddress, RemixPromptsAreCheckedBeforeTheAgentAndCarriedEncoded) {
  const std::string longest(32768, 'p');
  const AddressCase cases[] = {
      {"an empty prompt with a valid agent", R"({"remix_agent":{"agent":"claude","prompt":""}})",
       "Invalid remix prompt", false},
      {"an empty prompt with an unknown agent", R"({"remix_agent":{"agent":"x","prompt":""}})",
       "Invalid remix prompt", false},
      {"32,768 bytes", R"({"remix_agent":{"agent":"codex","prompt":")" + longest + R"("}})",
       "codex-invalid://new?prompt=" + longest},
      {"32,769 bytes", R"({"remix_agent":{"agent":"codex","prompt":")" + longest + R"(p"}})",
       "Invalid remix prompt", false},
      {"agent in another case", R"({"remix_agent":{"agent":"Claude","prompt":"p"}})", "Unknown remix app",
       false},
      {"agent with a space", R"({"remix_agent":{"agent":"claude ","prompt":"p"}})", "Unknown remix app",
       false},
      {"another agent", R"({"remix_agent":{"agent":"cursor","prompt":"p"}})", "Unknown remix app", false},
      {"the prompt is not trimmed and never interpreted",
       R"({"remix_agent":{"agent":"claude","prompt":" x=1&y=\"2\" #frag\n"}})",
       "claude-invalid://claude.ai/new?q=+x%3D1%26y%3D%222%22+%23frag%0A"},
      {"non-ASCII text as UTF-8 escapes",
       R"({"remix_agent":{"agent":"claude","prompt":"caf\u00e9 \ud83c\udfae"}})",
       "claude-invalid://claude.ai/new?q=caf%C3%A9+%F0%9F%8E%AE"},
  };
  expect_addresses(cases);
}

TEST(DestinationAddress, RemixAppsWhoseLinkIsNoAddressAreRefused) {
  environment::Settings sites = test::destination_sites();
  // The agent is known and the prompt valid, so only the link from the settings can cause the
  // refusal, which has a text of its own.
  sites.claude_new_task_link = "not a link";
  auto destination = json::read_text<Destination>(R"({"remix_agent":{"agent":"claude","prompt":"p"}})");
  ASSERT_TRUE(destination.has_value());
  auto address = destination_address(*destination, sites);
  ASSERT_FALSE(address.has_value());
  EXPECT_EQ(address.error(), "Invalid remix app");
}

TEST(DestinationAddress, EngineIdeasAreRefusedWithTheirOwnText) {
  const std::string refused = "This idea can\u2019t be opened in Orlume Engine";
  // Spaces alone are trimmed to nothing, which opens the create page without a prompt parameter,
  // whereas an empty remix prompt is refused. The tab stands between two letters, where trimming
  // cannot remove it.
  const AddressCase cases[] = {
      {"only spaces", R"({"engineCreate":{"prompt":"   "}})", "https://engine.orlume.invalid/create"},
      {"a tab inside", R"({"engineCreate":{"prompt":"a\tb"}})", refused, false},
      {"8,001 characters", R"({"engineCreate":{"prompt":")" + std::string(8001, 'i') + R"("}})", refused,
       false},
  };
  expect_addresses(cases);
}

// The list leans towards destinations with a host, scheme or link of their own, since each depends
// on a different setting.
TEST(DestinationAddress, TheBuiltInSitesGiveAddressesThatParse) {
  const char* destinations[] = {R"("privacy")",
                                R"("password_reset")",
                                R"("geist")",
                                R"("engine_brand")",
                                R"("press_email")",
                                R"("data_request")",
                                R"({"engineCreate":{"prompt":"p"}})",
                                R"({"remix_agent":{"agent":"claude","prompt":"p"}})",
                                R"({"remix_agent":{"agent":"codex","prompt":"p"}})"};
  for (const char* text : destinations) {
    auto destination = json::read_text<Destination>(text);
    ASSERT_TRUE(destination.has_value()) << text;
    auto address = destination_address(*destination, environment::built_in_settings());
    ASSERT_TRUE(address.has_value()) << text;
    auto parsed = url::Url::parse(*address);
    ASSERT_TRUE(parsed.has_value()) << *address;
    // Parsing and writing the address again must change nothing, so a built-in setting has to be
    // in the form the parser itself produces, not merely one it accepts.
    EXPECT_EQ(parsed->href(), *address);
  }
}

}  // namespace
}  // namespace orlume::native
