/*
 * Pairs each of the domain's records with the name a tool asks for it by. A single chained call
 * fills the caller's table, each add continuing on what the one before returned. The names are
 * typed by hand next to their types, and the record tests select their reader and writer by these
 * same strings.
 */
#include "orlume/auth/records.hpp"

#include "orlume/auth/account.hpp"
#include "orlume/auth/onboarding.hpp"
#include "orlume/auth/passport.hpp"
#include "orlume/auth/referrals.hpp"
#include "orlume/auth/settings.hpp"
#include "orlume/auth/sign_in.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::auth {

void register_records(json::RecordTable& table) {
  // Plain Problem is auth::Problem, and the four nested ones are separate types under their own
  // names. Members of a variant, such as settings::SavePreferences, have no entry of their own and
  // are reached through their Action or Reply.
  table.add<Account>("auth::Account")
      .add<Player>("auth::Player")
      .add<Status>("auth::Status")
      .add<Problem>("auth::Problem")
      .add<SignUp>("auth::SignUp")
      .add<SignInProvider>("auth::SignInProvider")
      .add<Password>("auth::Password")
      .add<CaptchaToken>("auth::CaptchaToken")
      .add<PasswordAttemptId>("auth::PasswordAttemptId")
      .add<onboarding::Action>("auth::onboarding::Action")
      .add<onboarding::Snapshot>("auth::onboarding::Snapshot")
      .add<onboarding::Profile>("auth::onboarding::Profile")
      .add<onboarding::AgeBand>("auth::onboarding::AgeBand")
      .add<onboarding::Problem>("auth::onboarding::Problem")
      .add<settings::Action>("auth::settings::Action")
      .add<settings::Reply>("auth::settings::Reply")
      .add<settings::Problem>("auth::settings::Problem")
      .add<passport::Page>("auth::passport::Page")
      .add<passport::Item>("auth::passport::Item")
      .add<passport::Artwork>("auth::passport::Artwork")
      .add<passport::Problem>("auth::passport::Problem")
      .add<referrals::Action>("auth::referrals::Action")
      .add<referrals::Snapshot>("auth::referrals::Snapshot")
      .add<referrals::Stamp>("auth::referrals::Stamp")
      .add<referrals::StampState>("auth::referrals::StampState")
      .add<referrals::Invitation>("auth::referrals::Invitation")
      .add<referrals::Problem>("auth::referrals::Problem");
}

}  // namespace orlume::auth
