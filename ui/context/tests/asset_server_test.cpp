/*
 * Drives AssetServer through whole URIs and checks the body, type, status and headers of its
 * answers. A table fixture built from a small set of pages and assets supplies the files, and the
 * server is given the configured policy. The cases cover path fallbacks, escapes, content types,
 * the policy on HTML pages and the answer when no page can be served.
 */
#include "orlume/context/asset_server.hpp"

#include <gtest/gtest.h>

#include "orlume/context/content_security_policy.hpp"
#include "table_fixture.hpp"

namespace orlume::context {
namespace {

const std::string kIndex = "<!doctype html><html lang=\"en\"><div id=\"root\"></div></html>";
const std::string kCheckout = "<!DOCTYPE html><html><body class=\"checkout-overlay\"></body></html>";
// Starts with the PNG signature, which lets the type be judged from the bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
const std::string kWoff2 = "wOF2 font bytes";
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// The last name holds a real space, so a request reaches it only once "%20" is decoded.
std::vector<test::File> page_files() {
  return {{"/index.html", kIndex},
          {"/checkout.html", kCheckout},
          {"/checkout.js", "window.checkout = 1;"},
          {"/checkout.css", "body{}"},
          {"/assets/index-AbC_12-x.js", "console.log('main');"},
          {"/assets/index-AbC_12-x.css", ":root{}"},
          {"/assets/logo-white.svg", kSvg},
          {"/assets/mod-1.png", kPng},
          {"/assets/inter-latin.woff2", kWoff2},
          {"/assets/notes.txt", "plain"},
          {"/a b.json", "{}"}};
}

// Compares names exactly and gives nullopt for an absent header, which tells it apart from one
// with an empty value.
std::optional<std::string> header(const platform::AssetResponse& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

class AssetServerTest : public ::testing::Test {
 protected:
  // Declared ahead of server, because members are initialised in order and the server's
  // initialiser calls fixture.table().
  test::TableFixture fixture{page_files()};
  AssetServer server{fixture.table(), content_security_policy()};
  // The path is appended as it stands, so "" asks for the bare origin without a slash.
  platform::AssetResponse get(std::string_view path) {
    return server.serve_uri("orlume://localhost" + std::string(path));
  }
};

TEST_F(AssetServerTest, AnswersPathsWithTheirFallbacks) {
  struct Case {
    const char* path;
    const std::string& body;
    const char* type;
  } cases[] = {
      {"", kIndex, "text/html"},
      {"/", kIndex, "text/html"},
      {"/index.html", kIndex, "text/html"},
      {"/store", kIndex, "text/html"},  // a page name that is no file
      {"/store/", kIndex, "text/html"},
      {"/library/game-7", kIndex, "text/html"},
      {"/Index.html", kIndex, "text/html"},   // names are case-sensitive: the fallback answers
      {"/checkout", kCheckout, "text/html"},  // through ".html"
      {"/checkout.html", kCheckout, "text/html"},
      {"/assets/mod-1.png", kPng, "image/png"},
      {"/assets/inter-latin.woff2", kWoff2, "font/woff2"},
      {"/assets/logo-white.svg", kSvg, "image/svg+xml"},
  };
  // A fallback answers 200 like a direct hit, so only the body shows which file was served.
  for (const auto& c : cases) {
    auto response = get(c.path);
    EXPECT_EQ(response.status, 200) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
    EXPECT_EQ(response.content_type, c.type) << c.path;
  }
}

TEST_F(AssetServerTest, CutsQueriesAndFragmentsAndDecodesPercentEscapes) {
  // "%2E" is an escaped dot: the name has to be decoded before the lookup and before its extension
  // is read.
  for (const char* path : {"/checkout.js?v=2", "/checkout.js#x", "/checkout.js?a#b", "/checkout%2Ejs"}) {
    auto response = get(path);
    EXPECT_EQ(response.body, "window.checkout = 1;") << path;
    EXPECT_EQ(response.content_type, "text/javascript") << path;
  }
  EXPECT_EQ(get("/a%20b.json").body, "{}");
  EXPECT_EQ(get("/a%20b.json").content_type, "application/json");
  // The key comes without its leading slash. The first three escapes form one UTF-8 character and
  // are kept, "%ff" is not valid UTF-8 and becomes U+FFFD (ef bf bd), and "%zz" and the lone "%"
  // are no escapes and stay as text.
  EXPECT_EQ(request_key("/%e2%9c%93%ff%zz%"), "\xe2\x9c\x93\xef\xbf\xbd%zz%");
}

TEST_F(AssetServerTest, TypesFollowTheRequestedExtensionWhenNoSignatureIsKnown) {
  EXPECT_EQ(get("/assets/index-AbC_12-x.js").content_type, "text/javascript");
  EXPECT_EQ(get("/assets/index-AbC_12-x.css").content_type, "text/css");
  EXPECT_EQ(get("/assets/notes.txt").content_type, "text/plain");
  EXPECT_EQ(content_type("/x.mjs", "export{}"), "text/javascript");
  EXPECT_EQ(content_type("/x.mp4", "...."), "video/mp4");
  // An unknown or absent extension gives text/html when the bytes carry no known signature.
  EXPECT_EQ(content_type("/x.unknown", "...."), "text/html");
  EXPECT_EQ(content_type("/noextension", "...."), "text/html");
  // Here the bytes win: ff d8 ff opens a JPEG, whatever the name says.
  EXPECT_EQ(content_type("/photo.bin", "\xff\xd8\xff\xe0"), "image/jpeg");
  EXPECT_EQ(content_type("/x.svg", kPng), "image/svg+xml");  // an SVG is never judged by its bytes
}

TEST_F(AssetServerTest, HtmlPagesCarryThePolicyWithTheScriptHashes) {
  // The digests of the two scripts, in path order, from `openssl dgst -sha256 -binary | base64`.
  const std::string script_src =
      "; script-src 'self' 'sha256-zE0bWI+ePuAMOavQbwRz1X9wd5MerqE1bmleQt7G2dI=' "
      "'sha256-V6TBPOfMP3KNKDhwLQgss5DJ2fZLGsHwGe3MQEkrbwo='; ";
  const struct {
    const char* path;
    const std::string& body;
  } pages[] = {
      {"/", kIndex},
      {"/store", kIndex},        // the main page's fallback
      {"/checkout", kCheckout},  // through ".html"
      {"/checkout.html", kCheckout},
  };
  for (const auto& page : pages) {
    const auto response = get(page.path);
    ASSERT_EQ(response.body, page.body) << page.path;
    const auto policy = header(response, "Content-Security-Policy");
    ASSERT_TRUE(policy.has_value()) << page.path;
    // The searched text runs from the "; " in front of the directive to the one behind it, so a
    // missing, extra or reordered hash fails the test.
    EXPECT_NE(policy->find(script_src), std::string::npos) << page.path << ": " << *policy;
    // Still eleven directives: the hashes extend script-src and add no directive of their own.
    EXPECT_EQ(parse_policy(*policy).size(), 11u) << page.path;
    EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "orlume://localhost") << page.path;
  }
  for (const char* path : {"/checkout.css", "/checkout.js", "/assets/mod-1.png"}) {
    const auto asset = get(path);
    EXPECT_FALSE(header(asset, "Content-Security-Policy").has_value()) << path;
    EXPECT_EQ(header(asset, "Access-Control-Allow-Origin"), "orlume://localhost") << path;
  }
}

TEST(AssetServer, AnswersFiveHundredWhenEvenTheMainPageIsMissing) {
  // The main page is lost in two ways: the table is empty, or its stream for /index.html is
  // corrupt while /a.css stays readable.
  for (bool corrupt : {false, true}) {
    test::TableFixture fixture({{"/index.html", kIndex}, {"/a.css", "p{}"}});
    if (corrupt) fixture.corrupt("/index.html");
    AssetServer server(corrupt ? fixture.table() : AssetTable{}, content_security_policy());
    const auto response = server.serve_uri("orlume://localhost/nothing-here");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.content_type, "text/plain");
    EXPECT_NE(response.body.find("nothing-here"), std::string::npos);
    // Exactly one header, so the error answer carries no policy. The assertion also guards the
    // index below.
    ASSERT_EQ(response.headers.size(), 1u);
    EXPECT_EQ(response.headers[0].first, "Access-Control-Allow-Origin");
  }
}

}  // namespace
}  // namespace orlume::context
