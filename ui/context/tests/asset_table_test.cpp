/*
 * Checks the asset table from its hash up: SipHash against known output, the perfect hash lookup,
 * script digests, Brotli decoding and the reading of whole entries. The generator's functions and
 * the fixture build the tables, so these tests hold the building side and the reading side to the
 * same layout.
 */
#include "orlume/context/asset_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "asset_builder.hpp"
#include "perfect_hash_builder.hpp"
#include "table_fixture.hpp"

namespace orlume::context {
namespace {

// Takes ints because byte values above 0x7f would be a narrowing error in a list of signed chars.
std::string bytes_of(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the rest of the
// word.
std::uint64_t le64(const std::string& bytes, std::size_t at) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i)
    word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return word;
}

// The reference vectors of SipHash-2-4 (key 00..0f) pin the shared rounds; the lookup uses the
// same code with one compression and three finalisation rounds.
TEST(SipHash, MatchesTheReferenceVectors) {
  // The key bytes 00 to 0f read as two little-endian words, hence the reversed look.
  const std::uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
  const auto empty = siphash128(k0, k1, "", 2, 4);
  const std::string expected_empty = bytes_of(
      {0xa3, 0x81, 0x7f, 0x04, 0xba, 0x25, 0xa8, 0xe6, 0x6d, 0xf6, 0x72, 0x14, 0xc7, 0x55, 0x02, 0x93});
  EXPECT_EQ(empty.h1, le64(expected_empty, 0));
  EXPECT_EQ(empty.h2, le64(expected_empty, 8));
}

TEST(PerfectHashMap, FindsEveryKeyAndNothingElse) {
  std::vector<test::File> files;
  for (int i = 0; i < 68; ++i)
    files.push_back(
        {"/assets/file-" + std::to_string(i) + ".js", "export const n = " + std::to_string(i) + ";"});
  files.push_back({"/index.html", "<!doctype html><html></html>"});
  test::TableFixture fixture(files);
  const auto& table = fixture.table();
  EXPECT_EQ(table.files.displacements.size(), 14u);  // 69 keys in buckets of five
  for (const auto& f : files) EXPECT_EQ(table.get(f.path), f.bytes) << f.path;
  // A key outside the table still hashes to some number, so near misses in case, slash or ending
  // show that a hash alone is not taken for a hit.
  for (const char* missing : {"/INDEX.HTML", "index.html", "/index.htm", "/index.html/", "", "/"})
    EXPECT_FALSE(table.get(missing).has_value()) << missing;
}

TEST(PerfectHashMap, WithoutEntriesFindsNothing) {
  // With no displacements there is no bucket to choose, so the lookup must give up before it
  // reduces a hash by their count.
  const AssetTable empty{};
  EXPECT_FALSE(empty.get("/index.html").has_value());
  EXPECT_FALSE(empty.get("").has_value());
  EXPECT_TRUE(empty.script_hashes("/index.html").empty());
  EXPECT_TRUE(generator::build_perfect_hash({}).displacements.empty());
}

// Digests computed apart from the code under test (`openssl dgst -sha256 -binary | base64`); the
// second is the example of the content security policy's own definition.
TEST(ScriptHash, IsThePolicysQuotedBase64OfTheSha256Digest) {
  using namespace std::string_literals;
  // The bytes are a std::string and the last case uses the s suffix, as a plain literal would stop
  // at its zero byte and hash only "a".
  const struct {
    std::string bytes;
    const char* source;
  } cases[] = {
      {"", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
      {"alert('Hello, world.');", "'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='"},
      {"caf\xc3\xa9", "'sha256-hQ99xDkQ/4kPiHnA7Sb+aXyToGetk6fVD0ZqcCipv04='"},
      {"a\0b"s, "'sha256-WbJxrhu8sdMdQZKYF/Sxb7Q5608xUgta0dXOmJIKcTg='"},
  };
  for (const auto& c : cases) EXPECT_EQ(generator::sha256_source(c.bytes), c.source) << c.source;
}

TEST(AssetTable, ListsGlobalHashesThenThePagesOwn) {
  test::TableFixture fixture({{"/a.js", "1"}, {"/b.js", "2"}, {"/index.html", "<p>"}});
  const auto hashes = fixture.table().script_hashes("/index.html");
  ASSERT_EQ(hashes.size(), 2u);
  // These are the digests of "1" and "2", so the order follows /a.js and /b.js.
  EXPECT_EQ(hashes[0].text, "'sha256-a4ayc/80/OGda4BO/1o/V0etpOqiLx1JwB5S3beHW0s='");
  EXPECT_EQ(hashes[1].text, "'sha256-1HNeOiZeFu7gP1lxi5tdAwGcB9i2xR+Q2jpmbuwTqzU='");
  // The global hashes are listed even for a page the table does not hold.
  EXPECT_EQ(fixture.table().script_hashes("/other.html").size(), 2u);
}

TEST(BrotliDecode, RefusesWhatIsNotOneWholeStream) {
  const std::string text(100'000, 'x');
  // If encoding failed, the empty string would fail the first case below.
  const std::string stream = generator::brotli_encode(text).value_or("");
  struct Case {
    std::string stream;
    bool ok;
    const char* why;
  } cases[] = {
      {stream, true, "a whole stream"},
      {generator::brotli_encode("").value_or("?"), true, "the stream of nothing"},
      {"", false, "no bytes at all"},
      {stream.substr(0, stream.size() - 1), false, "truncated"},
      {stream + "x", false, "bytes behind the end"},
      {"not brotli at all, not even close", false, "garbage"},
  };
  for (const auto& c : cases) EXPECT_EQ(brotli_decode(c.stream).has_value(), c.ok) << c.why;
  EXPECT_EQ(brotli_decode(stream), text);
}

TEST(AssetTable, ACorruptStreamReadsAsMissing) {
  test::TableFixture fixture({{"/index.html", "<!doctype html>"}, {"/a.css", "p{}"}});
  // Only this one entry is damaged; the other must still decode.
  fixture.corrupt("/a.css");
  EXPECT_FALSE(fixture.table().get("/a.css").has_value());
  EXPECT_TRUE(fixture.table().get("/index.html").has_value());
}

}  // namespace
}  // namespace orlume::context
