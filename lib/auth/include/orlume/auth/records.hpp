#pragma once
// The account records by name, for tools that read any record (`orlume-probe record auth::Account`).

#include "orlume/core/json/registry.hpp"

namespace orlume::auth {

// Adds the account, sign-in, onboarding, settings, passport and referral records.
void register_records(json::RecordTable& table);

}  // namespace orlume::auth
