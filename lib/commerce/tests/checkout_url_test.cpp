// The checkout address rule on a table of addresses: what the payment view may show, and why
// everything else is refused.

#include "orlume/commerce/checkout_url.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using orlume::sparks_purchase::valid_stripe_checkout_url;

// Spelled out again, not shared with the checker, so a changed origin there makes the accepted
// rows fail.
const std::string ORIGIN = "https://checkout.stripe.com";
// Ends right after the session prefix, so it is not valid until an id is added. It is built from
// ORIGIN at start-up and has to stay below it.
const std::string LIVE = ORIGIN + "/c/pay/cs_live_";

// A valid address of exactly `length` bytes: the session id padded with letters.
std::string of_length(std::size_t length) {
  // LIVE has 42 bytes, so 4,096 gives 4,054 letters. A length below 42 would wrap around in the
  // unsigned subtraction.
  return LIVE + std::string(length - LIVE.size(), 'a');
}

struct Case {
  const char* why;
  // A std::string, because one row holds a NUL byte. As a C string that address would end after
  // the letter a and be accepted.
  std::string url;
  bool valid;
};

TEST(CheckoutUrl, AcceptsOnlyTheProvidersHostedCheckoutPages) {
  // The accepted rows give the base forms, and many refused rows alter one part of them, so a
  // failure points at a single rule. The two length rows sit on both sides of the limit.
  const Case cases[] = {
      {"live prefix, /c/pay/ and one letter", LIVE + "a", true},
      {"/g/pay/", ORIGIN + "/g/pay/cs_live_a", true},
      {"test prefix", ORIGIN + "/c/pay/cs_test_a", true},
      {"letters, digits and underscores in the id", ORIGIN + "/c/pay/cs_test_a1B2_c3", true},
      {"the prefix alone", LIVE, false},
      {"another prefix", ORIGIN + "/c/pay/cs_demo_a", false},
      {"a prefix differing in case", ORIGIN + "/c/pay/CS_live_a", false},
      {"a dash in the id", LIVE + "a-b", false},
      {"a dot in the id", LIVE + "a.b", false},
      {"a slash in the id", LIVE + "a/b", false},
      {"a query after the id", LIVE + "a?x=1", false},
      {"a percent escape in the id", LIVE + "a%41", false},
      {"http", "http://checkout.stripe.com/c/pay/cs_live_a", false},
      {"an upper-case letter in the host", "https://checkout.Stripe.com/c/pay/cs_live_a", false},
      {"an explicit port", "https://checkout.stripe.com:443/c/pay/cs_live_a", false},
      {"an extra label in front of the host", "https://x.checkout.stripe.com/c/pay/cs_live_a", false},
      {"another origin", "https://checkout.stripe.com.example/c/pay/cs_live_a", false},
      {"user information", "https://user@checkout.stripe.com/c/pay/cs_live_a", false},
      {"a path without its letter segment", ORIGIN + "/pay/cs_live_a", false},
      {"another letter segment", ORIGIN + "/b/pay/cs_live_a", false},
      {"/c/pay without its final slash", ORIGIN + "/c/paycs_live_a", false},
      {"an empty fragment", LIVE + "a#", true},
      {"an encoded payload in the fragment", LIVE + "a#fidkdWxOYHwnPyd%3D%3D&x=1/y?z", true},
      {"a second # in the fragment", LIVE + "a#b#c", false},
      {"the origin alone", ORIGIN, false},
      {"an empty text", "", false},
      {"length 4,096", of_length(4'096), true},
      {"length 4,097", of_length(4'097), false},
      {"a space", LIVE + "a b", false},
      {"a tab", LIVE + "a\tb", false},
      {"a non-ASCII letter in the fragment", LIVE + "a#\xc3\xa9", false},
      {"a NUL byte", LIVE + std::string("a\0b", 3), false},
      {"DEL in the fragment", LIVE + "a#\x7f", false},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a failure, and the reason is printed to tell which
    // row it was.
    EXPECT_EQ(valid_stripe_checkout_url(c.url), c.valid) << c.why;
  }
}

TEST(CheckoutUrl, EachRefusedByteOfTheFragmentIsRefusedAndItsNeighboursAreNot) {
  // Repeats the checker's list by hand, so a character dropped there fails here. For '#' the
  // address becomes "a#x#", with a second '#' in it.
  for (char refused : std::string("\"<>\\^`{|}#")) {
    EXPECT_FALSE(valid_stripe_checkout_url(LIVE + "a#x" + refused)) << refused;
  }
  // Holds '?', '%', '-', '.' and '/', which the session id refuses but the fragment takes. Looping
  // over a std::string leaves out the closing NUL that a bare literal would add, and that byte
  // would be refused.
  for (char allowed : std::string("!$&'()*+,-./:;=?@[]_~%")) {
    EXPECT_TRUE(valid_stripe_checkout_url(LIVE + "a#x" + allowed)) << allowed;
  }
}

}  // namespace
