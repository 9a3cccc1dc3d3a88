/*
 * Turns an event into the text of one envelope, made of a header line, an item line and the
 * event's JSON, or returns the error of the first JSON write that fails.
 */
#include "orlume/core/json/record.hpp"
#include "orlume/crash/envelope.hpp"

namespace orlume::crash {
namespace {

struct EnvelopeHeader {
  std::optional<std::string> event_id;
};

struct ItemHeader {
  std::string type;
  std::uint64_t length = 0;
};

constexpr auto describe(json::tag<EnvelopeHeader>) {
  return json::record<EnvelopeHeader>(
      "crash::EnvelopeHeader", json::lenient,
      json::member("event_id", &EnvelopeHeader::event_id, json::left_out_when_absent));
}

constexpr auto describe(json::tag<ItemHeader>) {
  return json::record<ItemHeader>("crash::ItemHeader", json::lenient, json::member("type", &ItemHeader::type),
                                  json::member("length", &ItemHeader::length));
}

}  // namespace

Result<std::string, json::WriteError> write_envelope(const Event& event) {
  std::string payload = ORLUME_TRY(json::write(event));
  std::string header = ORLUME_TRY(json::write(EnvelopeHeader{event.event_id}));
  // The payload is written before this line because the length is its size in bytes; the newline
  // that ends the envelope is not counted.
  std::string item = ORLUME_TRY(json::write(ItemHeader{"event", payload.size()}));
  return header + "\n" + item + "\n" + payload + "\n";
}

}  // namespace orlume::crash
