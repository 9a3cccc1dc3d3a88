#pragma once
// Misbehaviours the daemon can be asked to show, so the application's handling of each is tested
// against a real process.

#include <optional>
#include <string_view>

namespace orlume::stand_in {

enum class Scenario {
  Normal,
  NeverBind,        // creates the directory but never listens
  NeverAnswer,      // accepts and reads requests, never replies
  WrongPid,         // `ready` carries a process id that is not ours
  SlowFirstReply,   // the first reply of every connection comes 2.5 s late
  IgnoreEof,        // keeps running after standard input closes
  BadFrameZero,     // replies with a frame whose length is 0
  BadFrameHuge,     // replies with a frame length one byte over the reply limit
  TrailingGarbage,  // replies with a valid body followed by a stray byte
  Version15,        // replies carry protocol version 15
  PushOnWatch,      // the main watch speaks once more, 200 ms after `ready`
  HoldReplies,      // each first reply waits for one byte on standard input, in the order requests came
  AuthUrlFragment,  // a provider sign-in's authorization address ends with an empty fragment
  SocialDone,       // every social reply is of the kind `done`, whatever was asked
  IdeaProblems,     // an idea post, comment or edit whose text is an ideas problem code is refused with it
  ModRejected,      // every mod request is refused with a message
  ModWrongKind,     // every mod request is answered with the protocol's refusal
  ModMalformed,     // a mod reply's snapshot names a phase outside the list
  ModLate,          // a mod reply comes 2.5 s late
};

std::optional<Scenario> scenario_named(std::string_view name);

}  // namespace orlume::stand_in
