// `commands`: the command table as the page sees it, one JSON line: every row's name with the
// argument keys the page sends, the granted commands that have no row yet, and the framework
// commands a page may be granted. The page's checked-in command table is this line, formatted.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "orlume/context/capabilities.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "verbs.hpp"

namespace orlume::probe {

namespace {

struct CommandRow {
  std::string name;
  std::vector<std::string> args;
};

struct CommandMap {
  std::vector<CommandRow> commands;
  std::vector<std::string> not_yet_built;
  std::vector<std::string> framework;
};

constexpr auto describe(json::tag<CommandRow>) {
  return json::record<CommandRow>("CommandRow", json::strict, json::member("name", &CommandRow::name),
                                  json::member("args", &CommandRow::args));
}

constexpr auto describe(json::tag<CommandMap>) {
  return json::record<CommandMap>("CommandMap", json::strict, json::member("commands", &CommandMap::commands),
                                  json::member("notYetBuilt", &CommandMap::not_yet_built),
                                  json::member("framework", &CommandMap::framework));
}

std::vector<CommandRow> rows() {
  std::vector<CommandRow> out;
  for (const native::Command& command : native::commands()) {
    out.push_back(
        CommandRow{std::string(command.name), {command.page_keys.begin(), command.page_keys.end()}});
  }
  std::ranges::sort(out, {}, &CommandRow::name);
  return out;
}

// Every command of the framework's own manifests ("core:window", ...), as the page names it.
std::vector<std::string> framework_commands() {
  std::vector<std::string> out;
  for (const auto& [name, manifest] : context::manifests()) {
    if (!name.starts_with("core:")) continue;
    for (const auto& [identifier, permission] : manifest)
      out.insert(out.end(), permission.allow.begin(), permission.allow.end());
  }
  std::ranges::sort(out);
  return out;
}

}  // namespace

int commands_verb(std::span<const std::string_view> args) {
  if (!args.empty()) return usage("commands takes no arguments");
  const auto pending = native::commands_not_yet_built();
  std::vector<std::string> not_yet_built(pending.begin(), pending.end());
  std::ranges::sort(not_yet_built);
  auto text = json::write(CommandMap{rows(), std::move(not_yet_built), framework_commands()});
  if (!text) {
    std::cerr << "orlume-probe: " << text.error().text << '\n';
    return 1;
  }
  std::cout << *text << '\n';
  return 0;
}

}  // namespace orlume::probe
