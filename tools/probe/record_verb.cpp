#include <iostream>
#include <iterator>
#include <string>

#include "record_modules.hpp"
#include "verbs.hpp"

namespace orlume::probe {

int record_verb(std::span<const std::string_view> args) {
  if (args.size() != 1) return usage("record takes one record name or --list");
  const json::RecordTable table = all_records();
  if (args[0] == "--list") {
    for (std::string_view name : table.names()) std::cout << name << '\n';
    return 0;
  }
  const json::RecordEntry* entry = table.find(args[0]);
  if (entry == nullptr) return usage("no record named " + std::string(args[0]));
  const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  auto read = entry->read_back(input);
  if (read) {
    std::cout << "ok " << *read << '\n';
  } else {
    std::cout << "err " << read.error() << '\n';
  }
  return 0;
}

}  // namespace orlume::probe
