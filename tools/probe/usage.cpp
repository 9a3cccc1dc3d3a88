#include <iostream>

#include "verbs.hpp"

namespace orlume::probe {

int usage(std::string_view problem) {
  std::cerr << "orlume-probe: " << problem << "\n"
            << "usage:\n"
            << "  orlume-probe invoke [--label L] [--url U] [--wait-ms N] COMMAND [ARGS_JSON]\n"
            << "      an argument member whose value is \"__CHANNEL__\" becomes a page channel\n"
            << "  orlume-probe record NAME < document.json\n"
            << "  orlume-probe record --list\n";
  return kUsageError;
}

}  // namespace orlume::probe
