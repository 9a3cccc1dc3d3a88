/*
 * Implements a kind's reader and writer by handing its description to the record kit, which does
 * the work member by member. The functions keep no state and differ in the shape they take: a
 * whole value, a union's body, loose members or a sequence.
 */
#pragma once
// The definitions of a kind's reader and writer, for the domain source that compiles them
// (`template struct protocol::KindCodec<Kind>;`, see kind.hpp). Nothing else includes this header.

#include <span>
#include <string_view>

#include "orlume/core/json/record.hpp"
#include "orlume/protocol/kind.hpp"

namespace orlume::protocol {

template <KindWithMembers K>
Result<K, json::ReadError> KindCodec<K>::read(const json::Value& value) {
  // The label's first part is empty because no union is involved; read_body and read_values put
  // the union's name there.
  return json::detail::read_record(json::description<K>, value,
                                   json::detail::RecordLabel{{}, json::description<K>.name});
}

template <KindWithMembers K>
json::Value KindCodec<K>::to_value(const K& kind) {
  return json::detail::record_to_value(json::description<K>, kind);
}

template <KindWithMembers K>
Result<K, json::ReadError> KindCodec<K>::read_body(std::string_view union_name, const json::Value& body) {
  return json::detail::read_record(json::description<K>, body,
                                   json::detail::RecordLabel{union_name, json::description<K>.name});
}

template <KindWithMembers K>
Result<K, json::ReadError> KindCodec<K>::read_members(std::span<const json::Member> members,
                                                      std::string_view tag) {
  // The union's tag stands among these members, so it is passed along to be skipped.
  return json::detail::read_members(json::description<K>, members, tag);
}

template <KindWithMembers K>
Result<K, json::ReadError> KindCodec<K>::read_values(std::string_view union_name,
                                                     std::span<const json::Value> values) {
  return json::detail::read_sequence(json::description<K>, values,
                                     json::detail::RecordLabel{union_name, json::description<K>.name});
}

template <KindWithMembers K>
void KindCodec<K>::append_members(const K& kind, json::Object& out) {
  // Adds to the caller's object, so members can join a tag already in it.
  json::detail::append_members(json::description<K>, kind, out);
}

}  // namespace orlume::protocol
