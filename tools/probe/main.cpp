// orlume-probe: the command-line door to the application's native side, without a display.
//
//   orlume-probe invoke [--label L] [--url U] [--wait-ms N] COMMAND [ARGS_JSON]
//   orlume-probe record NAME < document.json
//   orlume-probe record --list
//   orlume-probe asset PATH
//   orlume-probe acl [--window W] LABEL URL COMMAND
//   orlume-probe commands
//   orlume-probe shapes

#include <csignal>
#include <string_view>
#include <vector>

#include "verbs.hpp"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return orlume::probe::usage("no verb");
  const std::string_view verb = args.front();
  std::span<const std::string_view> rest(args.begin() + 1, args.end());
  if (verb == "invoke") return orlume::probe::invoke_verb(rest);
  if (verb == "record") return orlume::probe::record_verb(rest);
  if (verb == "asset") return orlume::probe::asset_verb(rest);
  if (verb == "acl") return orlume::probe::acl_verb(rest);
  if (verb == "commands") return orlume::probe::commands_verb(rest);
  if (verb == "shapes") return orlume::probe::shapes_verb(rest);
  return orlume::probe::usage("unknown verb");
}
