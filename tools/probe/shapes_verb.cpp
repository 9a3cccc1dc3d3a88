// `shapes`: every registered record's shape, every command's arguments and reply, every event's
// payload and every command channel's message, one JSON line, walked from the record descriptions.
// The page's types of what it sends the program and what the program sends it are generated from
// this line.
//
//   {"records": [{"name": "catalog::GameDetail", "type": {"ref": ...}}, ...],
//    "arguments": [{"command": "desktop_game_detail", "arguments": [{"key": "game", "type": "string",
//                   "optional": false}, ...]}, ...],
//    "replies": [{"command": "desktop_game_detail", "type": ...}, ...],
//    "events": [{"event": "desktop-update", "type": ...}, ...],
//    "channels": [{"command": "desktop_connect", "key": "onStatus", "type": ...}, ...],
//    "types": {"catalog::GameDetail": {"record": ...}, ...}}

#include <iostream>
#include <string>

#include "orlume/core/json/shape.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/kit/push.hpp"
#include "record_modules.hpp"
#include "verbs.hpp"

namespace orlume::probe {

namespace {

json::Value pair(std::string_view first_key, std::string_view first, json::Value type) {
  json::Object out;
  out.push_back(json::Member{std::string(first_key), json::Value::string(std::string(first))});
  out.push_back(json::Member{"type", std::move(type)});
  return json::Value::object(std::move(out));
}

json::Value channels(json::Shapes& shapes, std::string& fault) {
  json::Array out;
  for (const native::ChannelRow& row : native::channels()) {
    if (fault.empty()) fault = native::channel_fault(native::commands(), row);
    json::Object entry;
    entry.push_back(json::Member{"command", json::Value::string(std::string(row.command))});
    entry.push_back(json::Member{"key", json::Value::string(std::string(row.key))});
    entry.push_back(json::Member{"type", row.shape(shapes)});
    out.push_back(json::Value::object(std::move(entry)));
  }
  return json::Value::array(std::move(out));
}

// A channel argument's type, {"channel": MESSAGE}, from its row in the push table; a channel
// argument without a row is a fault.
json::Value channel_type(std::string_view command, std::string_view key, json::Shapes& shapes,
                         std::string& fault) {
  for (const native::ChannelRow& row : native::channels()) {
    if (row.command != command || row.key != key) continue;
    json::Object channel;
    channel.push_back(json::Member{"channel", row.shape(shapes)});
    return json::Value::object(std::move(channel));
  }
  if (fault.empty())
    fault = "the channel argument " + std::string(key) + " of " + std::string(command) +
            " has no row in the push table";
  return json::Value::string("json");
}

// A command's arguments as its row describes them, each channel typed by its messages.
json::Value arguments(const native::Command& command, json::Shapes& shapes, std::string& fault) {
  json::Value listed = command.argument_shapes(shapes);
  for (json::Value& argument : listed.as_array()) {
    const std::string key = argument.find("key")->as_string();
    for (json::Member& member : argument.as_object()) {
      if (member.key == "type" && member.value.is_string() && member.value.as_string() == "channel")
        member.value = channel_type(command.name, key, shapes, fault);
    }
  }
  json::Object out;
  out.push_back(json::Member{"command", json::Value::string(std::string(command.name))});
  out.push_back(json::Member{"arguments", std::move(listed)});
  return json::Value::object(std::move(out));
}

}  // namespace

int shapes_verb(std::span<const std::string_view> args) {
  if (!args.empty()) return usage("shapes takes no arguments");
  json::Shapes shapes;
  json::Array records;
  const json::RecordTable table = all_records();
  for (const json::RecordEntry& entry : table.entries())
    records.push_back(pair("name", entry.name, entry.shape(shapes)));
  std::string fault;
  json::Array taken;
  json::Array replies;
  for (const native::Command& command : native::commands()) {
    taken.push_back(arguments(command, shapes, fault));
    replies.push_back(pair("command", command.name, command.reply_shape(shapes)));
  }
  json::Array events;
  for (const native::EventRow& row : native::events())
    events.push_back(pair("event", row.name, row.shape(shapes)));
  json::Value messages = channels(shapes, fault);
  if (!fault.empty()) {
    std::cerr << "orlume-probe: " << fault << '\n';
    return 1;
  }
  json::Object out;
  out.push_back(json::Member{"records", json::Value::array(std::move(records))});
  out.push_back(json::Member{"arguments", json::Value::array(std::move(taken))});
  out.push_back(json::Member{"replies", json::Value::array(std::move(replies))});
  out.push_back(json::Member{"events", json::Value::array(std::move(events))});
  out.push_back(json::Member{"channels", std::move(messages)});
  out.push_back(json::Member{"types", shapes.definitions()});
  auto text = json::write(json::Value::object(std::move(out)));
  if (!text) {
    std::cerr << "orlume-probe: " << text.error().text << '\n';
    return 1;
  }
  std::cout << *text << '\n';
  return 0;
}

}  // namespace orlume::probe
