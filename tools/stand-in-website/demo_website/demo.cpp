// A demo build: the stand-in website made for this build folder.

#include "orlume/demo_website.hpp"
#include "orlume/stand_in_website.hpp"

namespace orlume::demo_website {

const Website* website() {
  static constexpr Website kWebsite{
      .origin = stand_in_website::kOrigin,
      .host = stand_in_website::kHost,
      .proxy = stand_in_website::kProxy,
      .payment_host = stand_in_website::kPaymentHost,
      .services = stand_in_website::kServices,
      .crash_dsn = stand_in_website::kCrashDsn,
      .certificate = stand_in_website::kCertificate,
  };
  return &kWebsite;
}

}  // namespace orlume::demo_website
