#include "orlume/environment/records.hpp"

// GCC 12 under the sanitizers sees a variant built in the union reader as maybe uninitialised when
// it moves the string of PasswordReset::Website; it is not. Remove when the compiler moves on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "orlume/environment/password_reset.hpp"

namespace orlume::environment {

void register_records(json::RecordTable& table) {
  table.add<PasswordReset>("environment::PasswordReset");
}

}  // namespace orlume::environment
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
