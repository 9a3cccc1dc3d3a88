#include "orlume/crash/scrub.hpp"

#include <gtest/gtest.h>

namespace orlume::crash {
namespace {

// One table row, shared by the text and path tests. The views point at string literals, which live
// as long as the program.
struct CleanCase {
  const char* why;
  std::string_view text;
  // Empty when the home folder is unknown; user folders are then still recognised by their
  // "/home/" or "Users" prefix.
  std::optional<std::string> home;
  std::string_view expected;
};

TEST(CleanText, RemovesHomesUserFoldersAddressesAndQueries) {
  // The known home goes first: "/home/ann/file" becomes "~/file", where the folder rule alone
  // would give "/home/~/file". A home of "/" is ignored, or every slash would turn into "~". The
  // folder rule keeps the prefix and separators and replaces just the name, which ends at a
  // separator or white space. A query is cut only when a scheme comes before it, so "/search?q=1"
  // stays.
  const CleanCase cases[] = {
      {"nothing to clean", "plain words 123", "/home/ann", "plain words 123"},
      {"the home folder anywhere becomes ~", "open /srv/ann/x and /srv/ann", "/srv/ann", "open ~/x and ~"},
      {"a one-byte home is left alone", "/etc/passwd", "/", "/etc/passwd"},
      {"no home known", "/srv/ann/x", std::nullopt, "/srv/ann/x"},
      {"a home folder keeps the prefix", "at /home/ann/.config", std::nullopt, "at /home/~/.config"},
      {"Users in any case, backslashes", R"(C:\USERS\Ann\AppData)", std::nullopt, R"(C:\USERS\~\AppData)"},
      {"mixed separators", R"(/Users\ann/x)", std::nullopt, R"(/Users\~/x)"},
      {"a user name in another script", "/home/Åsa-ÉÎ/x", std::nullopt, "/home/~/x"},
      {"the name ends at white space", "/home/ann x", std::nullopt, "/home/~ x"},
      {"an e-mail address", "mail ann.lee+x@mail.example.org now", std::nullopt, "mail [email] now"},
      {"a URL loses query and fragment", "GET https://api.example/v1/s?token=abc&x=1 failed", std::nullopt,
       "GET https://api.example/v1/s failed"},
      {"a fragment alone goes too", "see app://index.html#/account done", std::nullopt,
       "see app://index.html done"},
      {"an upper-case scheme loses its query too", "HTTPS://api.example/s?token=abc", std::nullopt,
       "HTTPS://api.example/s"},
      {"a mixed-case scheme loses its query too", "Https://api.example/s?token=abc", std::nullopt,
       "Https://api.example/s"},
      {"a query without a scheme stays", "/search?q=1", std::nullopt, "/search?q=1"},
      {"every URL in the text", "a://x?1 b://y#2", std::nullopt, "a://x b://y"},
      {"home first, then folders", "/home/ann/file", "/home/ann", "~/file"},
  };
  for (const CleanCase& c : cases) EXPECT_EQ(clean_text(c.text, c.home), c.expected) << c.why;
}

TEST(CleanPath, MakesPageFramesAppUrlsAndCleansTheRest) {
  const PageOrigin page{"orlume", "orlume.localhost"};
  // Only the page's own origin is rewritten. The foreign script keeps its host and loses just its
  // query, and a source path goes through the same rules as any text.
  const CleanCase cases[] = {
      {"the asset scheme", "orlume://localhost/assets/index-4f.js?v=2#x", std::nullopt,
       "app:///assets/index-4f.js"},
      {"the asset host over http", "http://orlume.localhost/assets/a.js", std::nullopt, "app:///assets/a.js"},
      {"another origin is only cleaned", "https://cdn.example/a.js?token=1", std::nullopt,
       "https://cdn.example/a.js"},
      {"a plain path is only cleaned", "/home/ann/src/main.cpp", std::nullopt, "/home/~/src/main.cpp"},
      {"a relative path stays", "src/main.cpp", std::nullopt, "src/main.cpp"},
  };
  for (const CleanCase& c : cases) EXPECT_EQ(clean_path(c.text, c.home, page), c.expected) << c.why;
}

TEST(Scrub, RemovesPersonalMembersAndCleansEveryText) {
  // Puts something personal into nearly every part of an event, next to harmless values such as
  // the tag, the release and the line number, which must come through unchanged.
  auto read = json::read_text<Event>(R"({
    "message": "failed for ann@example.com",
    "logentry": {"message": "at /home/ann/x", "params": ["ann"]},
    "transaction": "https://x.example/?q=1", "culprit": "/Users/ann/a",
    "server_name": "ann-laptop", "user": {"id": "1"}, "request": {"url": "x"},
    "breadcrumbs": [{"message": "x"}], "extra": {"a": 1}, "modules": {"m": "1"},
    "contexts": {"device": {"type": "device", "name": "Ann's PC", "model": "M", "family": "F", "arch": "x86_64"},
                 "os": {"name": "Linux"}},
    "exception": {"values": [{"type": "E", "value": "/home/ann/y?z",
      "stacktrace": {"frames": [{"function": "f", "filename": "orlume://localhost/a.js", "abs_path": "/home/ann/a.js",
                                 "lineno": 3, "vars": {"password": "x"}}]}}]},
    "threads": {"values": [{"name": "/home/ann", "stacktrace": {"frames": [{"filename": "/home/ann/t"}]}}]},
    "debug_meta": {"images": [{"type": "elf", "code_file": "/home/ann/lib.so", "debug_file": "/home/ann/lib.debug"}]},
    "tags": {"k": "v"}, "release": "r"
  })");
  ASSERT_TRUE(read) << read.error().text;
  // No home folder is given, so the paths below come out as "/home/~/x" and not as "~/x".
  const Event event = scrub(*read, ScrubContext{std::nullopt, PageOrigin{"orlume", "orlume.localhost"}});
  // Comparing the written text instead of single fields also catches a member that should have
  // gone but is still there.
  auto written = json::write(event);
  ASSERT_TRUE(written);
  // The server name, user and request vanish, while params, breadcrumbs, extra, modules and frame
  // variables stay as empty lists or objects. The device loses its name, which often holds the
  // owner's, but "Linux" stays as the system's name. In "/home/ann/y?z" the "?z" survives because
  // no scheme precedes it.
  EXPECT_EQ(
      *written,
      R"({"message":"failed for [email]","logentry":{"message":"at /home/~/x","params":[]},)"
      R"("transaction":"https://x.example/","culprit":"/Users/~/a","release":"r",)"
      R"("contexts":{"device":{"type":"device","model":"M","family":"F","arch":"x86_64"},"os":{"name":"Linux"}},)"
      R"("breadcrumbs":[],"extra":{},"modules":{},"tags":{"k":"v"},)"
      R"("exception":{"values":[{"type":"E","value":"/home/~/y?z","stacktrace":{"frames":[{"function":"f",)"
      R"("filename":"app:///a.js","abs_path":"/home/~/a.js","lineno":3,"vars":{}}]}}]},)"
      R"("threads":{"values":[{"name":"/home/~","stacktrace":{"frames":[{"filename":"/home/~/t"}]}}]},)"
      R"("debug_meta":{"images":[{"type":"elf","code_file":"/home/~/lib.so","debug_file":"/home/~/lib.debug"}]}})");
}

}  // namespace
}  // namespace orlume::crash
