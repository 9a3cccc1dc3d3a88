// Signatures made by the real minisign tool, read and checked by our reader.

#include "orlume/platform/updater/minisign.hpp"

#include <gtest/gtest.h>

#include "orlume/platform/updater/testing/loopback.hpp"

namespace orlume::platform::updater::minisign {
namespace {

namespace t = updater::testing;

// Gives each test a fresh folder with two key pairs and one message file. `key_` makes the
// signatures, while `other_` only plays the foreign signer. Set-up checks `key_` alone. An
// unusable `other_` shows up where its text is parsed, because an empty public key is refused
// there.
class MinisignSignatures : public ::testing::Test {
 protected:
  void SetUp() override {
    key_ = t::generate_key_pair(folder_.path(), "release");
    other_ = t::generate_key_pair(folder_.path(), "other");
    ASSERT_FALSE(key_.public_key.empty()) << "minisign is missing (scripts/setup installs it)";
    t::write_file(message_file(), message_);
  }
  std::filesystem::path message_file() const { return folder_.path() / "package.tar.gz"; }

  t::TempFolder folder_;
  t::KeyPair key_;
  t::KeyPair other_;
  // The same bytes go to disk for signing and to `verify` from memory, so a test that changes one
  // side must change the other. The control bytes at the end keep the message from being plain
  // text.
  std::string message_ = "package bytes \x01\x02\x03";
};

TEST_F(MinisignSignatures, VerifyAndGiveTheTrustedCommentInBothFormats) {
  // Both rounds sign the same file, so the second `.minisig` replaces the first. Parsing uses the
  // returned text and not the file.
  for (bool legacy : {false, true}) {
    auto signature_text =
        t::sign(key_, message_file(), "timestamp:1 file:package.tar.gz version:1.0.15", legacy);
    auto key = parse_public_key(key_.public_key);
    auto signature = parse_signature(signature_text);
    ASSERT_TRUE(key && signature) << "legacy " << legacy;
    // `legacy` adds `-l`, which signs the message itself. Without it the tool signs a hash of the
    // message, so the flag read back is the opposite of `legacy`.
    EXPECT_EQ(signature->prehashed, !legacy);
    auto comment = verify(*key, *signature, message_);
    ASSERT_TRUE(comment) << describe(comment.error());
    EXPECT_EQ(*comment, "timestamp:1 file:package.tar.gz version:1.0.15");
    EXPECT_EQ(trusted_field(*comment, "version"), "1.0.15");
  }
}

TEST_F(MinisignSignatures, AcceptTheFileTextsAsWellAsTheirBase64) {
  // Called for the `.minisig` file it leaves beside the message. The returned Base64 is not
  // needed, since this test reads both files as they are on disk.
  t::sign(key_, message_file(), "version:1.0.15");
  auto key = parse_public_key(t::read_file(key_.public_file));
  auto signature = parse_signature(t::read_file(message_file().string() + ".minisig"));
  ASSERT_TRUE(key && signature);
  EXPECT_TRUE(verify(*key, *signature, message_));
}

TEST_F(MinisignSignatures, RefuseTamperingAndForeignKeys) {
  auto signature_text = t::sign(key_, message_file(), "version:1.0.15");
  auto signature = parse_signature(signature_text);
  auto key = parse_public_key(key_.public_key);
  auto foreign = parse_public_key(other_.public_key);
  ASSERT_TRUE(signature && key && foreign);

  // A copy with only the comment text replaced. Its signature over the package still fits, so the
  // refusal has to come from the signature that covers the trusted comment.
  auto changed_comment = *signature;
  changed_comment.trusted_comment = "version:9.9.9";
  // The foreign key takes over the right id, so comparing ids cannot tell it apart and only the
  // signature check itself can refuse it.
  auto same_id_other_key = *foreign;
  same_id_other_key.key_id = key->key_id;

  // Keys and signatures are held by reference, so the locals above must outlive the table. The
  // message is held by value because `message_ + "!"` is a temporary.
  struct Case {
    const PublicKey& key;
    const Signature& signature;
    std::string message;
    const char* reason;
  };
  const Case cases[] = {
      {*key, *signature, message_ + "!", "the package changed"},
      {*key, changed_comment, message_, "the trusted comment changed"},
      {*foreign, *signature, message_, "another key, told by its id"},
      {same_id_other_key, *signature, message_, "another key under the same id"},
  };
  for (const auto& c : cases) {
    auto outcome = verify(c.key, c.signature, c.message);
    ASSERT_FALSE(outcome) << c.reason;
    EXPECT_EQ(outcome.error().kind, ErrorKind::Signature) << c.reason;
  }
}

TEST(MinisignTexts, RefuseMalformedKeysAndSignaturesWithAReason) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Blank text counts as no key at all. One line is taken as Base64 and must decode to the
  // two-line file text, so "just one line" passes the decoding and fails on its shape. The last
  // case already has two lines and is read directly, which is why its error concerns the key line
  // and not Base64.
  const Case keys[] = {
      {"", "no update public key is set"},
      {"  \n", "no update public key is set"},
      {"not base64!", "the public key is not Base64"},
      {t::base64("just one line"), "the public key is not a minisign public key"},
      {"untrusted comment: x\nRWQ=", "the public key line is not an Ed25519 minisign key"},
  };
  for (const auto& c : keys) {
    auto key = parse_public_key(c.text);
    ASSERT_FALSE(key) << c.text;
    EXPECT_EQ(key.error().text, c.expected) << c.text;
  }
  // Unlike a key, an empty signature has no message of its own. The third case has the right
  // four-line shape and fails on its second line; the fourth fails earlier, because its third line
  // does not begin as a trusted comment.
  const Case signatures[] = {
      {"", "the signature is not a minisign signature"},
      {"%%%", "the signature is not Base64"},
      {"untrusted comment: a\nRUQ=\ntrusted comment: b\nAA==",
       "the signature line is not an Ed25519 minisign signature"},
      {"untrusted comment: a\nline\nno trusted comment\nAA==", "the signature is not a minisign signature"},
  };
  for (const auto& c : signatures) {
    auto signature = parse_signature(c.text);
    ASSERT_FALSE(signature) << c.text;
    EXPECT_EQ(signature.error().text, c.expected) << c.text;
  }
}

// Fields are separated by a space or a tab, and a name must match from the start of its field, so
// "subversion:2.0.0" holds no "version". In "version: 2.0.0" the space ends the field and leaves
// an empty value. An absent field gives the same empty text, so callers cannot tell the two apart.
TEST(MinisignTexts, FindFieldsOfTheTrustedComment) {
  EXPECT_EQ(trusted_field("timestamp:1\tfile:a version:2.0.0", "version"), "2.0.0");
  EXPECT_EQ(trusted_field("timestamp:1\tfile:a", "version"), "");
  EXPECT_EQ(trusted_field("version: 2.0.0", "version"), "");
  EXPECT_EQ(trusted_field("subversion:2.0.0", "version"), "");
}

}  // namespace
}  // namespace orlume::platform::updater::minisign
