#include <iostream>
#include <string>

#include "record_modules.hpp"
#include "verbs.hpp"

namespace orlume::probe {

namespace {

// "ok <written text>" or "err <reason>", as the record reads `input` at its boundary.
std::string read_back(const json::RecordEntry& entry, const std::string& input) {
  auto read = entry.read_back(input);
  return read ? "ok " + *read : "err " + read.error();
}

// Cases framed as "<record> <byte count>\n<bytes>", answered as "<byte count>\n<answer>\n": one run
// answers a whole table, so a test does not start the program once per case.
int read_back_batch(const json::RecordTable& table) {
  std::string name;
  std::size_t size = 0;
  while (std::cin >> name >> size) {
    if (std::cin.get() != '\n') return usage("a batch case's header ends with a line feed");
    std::string input(size, '\0');
    if (!std::cin.read(input.data(), static_cast<std::streamsize>(size)))
      return usage("a batch case is cut short");
    const json::RecordEntry* entry = table.find(name);
    const std::string answer = entry ? read_back(*entry, input) : "err no record named " + name;
    std::cout << answer.size() << '\n' << answer << '\n';
  }
  return std::cin.eof() ? 0 : usage("a batch case's header is not a record name and a byte count");
}

}  // namespace

int record_verb(std::span<const std::string_view> args) {
  if (args.size() != 1) return usage("record takes one record name, --list or --batch");
  const json::RecordTable table = all_records();
  if (args[0] == "--list") {
    for (std::string_view name : table.names()) std::cout << name << '\n';
    return 0;
  }
  if (args[0] == "--batch") return read_back_batch(table);
  const json::RecordEntry* entry = table.find(args[0]);
  if (entry == nullptr) return usage("no record named " + std::string(args[0]));
  std::cout << read_back(*entry, read_standard_input()) << '\n';
  return 0;
}

}  // namespace orlume::probe
