/*
 * Reports a command line the probe cannot accept: the problem first, then the full usage text, all
 * on standard error. Standard output stays empty, so a caller reading answers from it never meets
 * this text. The exit status is handed back rather than applied, which lets a verb end with a
 * single return of this call.
 */
#include <iostream>

#include "verbs.hpp"

namespace orlume::probe {

// The text is one fixed literal, not built from the verbs, so a new verb or option has to be added
// here by hand.
int usage(std::string_view problem) {
  std::cerr
      << "orlume-probe: " << problem << "\n"
      << "usage:\n"
      << "  orlume-probe invoke [--label L] [--url U] [--wait-ms N] [--then COMMAND2]\n"
      << "                      [--challenge STEP]... [--dialog-answer CHOSEN]... COMMAND [ARGS_JSON]\n"
      << "      ARGS_JSON \"-\" reads the arguments from standard input\n"
      << "      an argument member whose value is \"__CHANNEL__\" becomes a page channel\n"
      << "      --then calls COMMAND2 with no arguments once COMMAND has answered; its lines and\n"
      << "      answer follow COMMAND's answer, \"exited\" when the application ended instead;\n"
      << "      the wait then follows COMMAND2\n"
      << "      --challenge STEP (repeatable) plays the security-check page: token:T, error:E,\n"
      << "      fragment:F, address:A, close, wait-closed, invoke:COMMAND (challenge_responder.hpp)\n"
      << "  orlume-probe record NAME < document.json\n"
      << "  orlume-probe record --list\n"
      << "  orlume-probe record --batch < cases   (\"NAME BYTES\\n\" then the bytes, per case)\n"
      << "  orlume-probe asset PATH           status, content type, headers, SHA-256 of the body\n"
      << "  orlume-probe acl [--window W] LABEL URL COMMAND   allowed, or the refusal text\n"
      << "  orlume-probe commands           the command table as JSON: rows and their page argument keys,\n"
      << "                                  the granted commands not yet built, the framework commands\n"
      << "  orlume-probe shapes             every registered record's shape, every command's reply, every\n"
      << "                                  event's payload and every command channel's message as JSON,\n"
      << "                                  from the record descriptions\n";
  // There is no successful way through, so printing the usage always means status 2.
  return kUsageError;
}

}  // namespace orlume::probe
