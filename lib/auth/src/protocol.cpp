// The readers and writers of the domain's kinds with members, compiled here once for every program
// (orlume/protocol/kind.hpp). Only this file includes their definitions.

#include "orlume/auth/protocol.hpp"

#include "orlume/protocol/kind_codec.hpp"

namespace orlume {

// These explicit instantiations emit each codec's members in this object file, so other sources
// need only the declarations and find the code at link time. A kind with members that gets no line
// here leaves its users with an unresolved symbol, and the same instantiation in a second source
// file would break the one-definition rule. The block sits in orlume, not orlume::auth, because an
// explicit instantiation must stand in a namespace enclosing its template.
template struct protocol::KindCodec<auth::command::AuthBegin>;
template struct protocol::KindCodec<auth::command::AuthPassword>;
template struct protocol::KindCodec<auth::command::AuthSignUp>;
template struct protocol::KindCodec<auth::command::AuthResetPassword>;
template struct protocol::KindCodec<auth::command::AuthPasswordCancel>;
template struct protocol::KindCodec<auth::command::AuthCancel>;
template struct protocol::KindCodec<auth::command::Onboarding>;
template struct protocol::KindCodec<auth::command::Settings>;
template struct protocol::KindCodec<auth::command::Referrals>;
template struct protocol::KindCodec<auth::command::Passport>;
template struct protocol::KindCodec<auth::command::PassportArtwork>;
// Onboarding, Settings, Referrals and Passport occur under both command and response. They are
// distinct types, so each needs its own line.
template struct protocol::KindCodec<auth::response::Onboarding>;
template struct protocol::KindCodec<auth::response::OnboardingRejected>;
template struct protocol::KindCodec<auth::response::Account>;
template struct protocol::KindCodec<auth::response::AuthUrl>;
template struct protocol::KindCodec<auth::response::AuthPasswordReady>;
template struct protocol::KindCodec<auth::response::AuthRejected>;
template struct protocol::KindCodec<auth::response::AuthSignUp>;
template struct protocol::KindCodec<auth::response::AuthResetSent>;
template struct protocol::KindCodec<auth::response::Settings>;
template struct protocol::KindCodec<auth::response::SettingsRejected>;
template struct protocol::KindCodec<auth::response::Referrals>;
template struct protocol::KindCodec<auth::response::ReferralsRejected>;
template struct protocol::KindCodec<auth::response::Passport>;
template struct protocol::KindCodec<auth::response::PassportRejected>;

}  // namespace orlume
