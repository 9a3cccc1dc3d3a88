#include <iostream>

#include "verbs.hpp"

namespace orlume::probe {

int usage(std::string_view problem) {
  std::cerr << "orlume-probe: " << problem << "\n"
            << "usage:\n"
            << "  orlume-probe invoke [--label L] [--url U] [--wait-ms N] COMMAND [ARGS_JSON]\n"
            << "      an argument member whose value is \"__CHANNEL__\" becomes a page channel\n"
            << "  orlume-probe record NAME < document.json\n"
            << "  orlume-probe record --list\n"
            << "  orlume-probe asset PATH           status, content type, headers, SHA-256 of the body\n"
            << "  orlume-probe acl [--window W] LABEL URL COMMAND   allowed, or the refusal text\n";
  return kUsageError;
}

}  // namespace orlume::probe
