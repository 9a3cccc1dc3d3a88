#include "orlume/auth/records.hpp"

#include "orlume/auth/account.hpp"
#include "orlume/auth/onboarding.hpp"
#include "orlume/auth/sign_in.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::auth {

void register_records(json::RecordTable& table) {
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
      .add<onboarding::Problem>("auth::onboarding::Problem");
}

}  // namespace orlume::auth
