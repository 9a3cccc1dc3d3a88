/*
 * Describes types as JSON values: records, enums, unions and combinations of them. A named type is
 * defined once in definitions_, and each use of it is a small object with a "ref" to the name. The
 * routines passed in receive this same Shapes, so describing one type also adds the named types it
 * refers to.
 */
#include "orlume/core/json/shape.hpp"

namespace orlume::json {
namespace {

Value object_of(std::initializer_list<std::pair<std::string_view, Value>> members) {
  Object out;
  out.reserve(members.size());
  // Elements of an initializer list are const, so the values are copied here, not moved.
  for (const auto& [key, value] : members) out.push_back(Member{std::string(key), value});
  return Value::object(std::move(out));
}

Value text(std::string_view name) {
  return Value::string(std::string(name));
}

}  // namespace

bool Shapes::defined(std::string_view name) const {
  for (const Member& member : definitions_)
    if (member.key == name) return true;
  return false;
}

Value Shapes::reference(std::string_view name, ShapeRoutine define) {
  if (!defined(name)) {
    definitions_.push_back(Member{std::string(name), Value::null()});  // first, so a type may reach itself
    // The index is kept because define may add further definitions, and growth could invalidate a
    // reference to this one. A type that contains itself finds the null entry, gets its "ref" and
    // ends the recursion.
    const std::size_t at = definitions_.size() - 1;
    Value definition = define(*this);
    definitions_[at].value = std::move(definition);
  }
  return object_of({{"ref", text(name)}});
}

Value Shapes::wrap(std::string_view how, ShapeRoutine inner) {
  return object_of({{how, inner(*this)}});
}

Value Shapes::all_of(std::span<const ShapeRoutine> parts) {
  Array shapes;
  shapes.reserve(parts.size());
  for (const ShapeRoutine part : parts) shapes.push_back(part(*this));
  return object_of({{"all_of", Value::array(std::move(shapes))}});
}

// Returns the definition without storing it; reference stores what its routine returns.
Value Shapes::define_record(std::string_view name, bool strict, std::span<const MemberShape> members) {
  Array rows;
  rows.reserve(members.size());
  for (const MemberShape& member : members) {
    Object row;
    row.push_back(Member{"key", text(member.key)});
    row.push_back(Member{"type", member.type(*this)});
    row.push_back(Member{"presence", text(member.presence)});
    // The key is absent when there is no default, which keeps that case apart from a default of
    // null.
    if (member.default_value) row.push_back(Member{"default", member.default_value(member.presence_value)});
    rows.push_back(Value::object(std::move(row)));
  }
  return object_of({{"record", text(name)},
                    {"strict", Value::boolean(strict)},
                    {"members", Value::array(std::move(rows))}});
}

Value Shapes::define_enum(std::string_view name, std::span<const std::string_view> names) {
  Array out;
  out.reserve(names.size());
  for (const std::string_view each : names) out.push_back(text(each));
  return object_of({{"enum", text(name)}, {"names", Value::array(std::move(out))}});
}

// A union without a tag and a kind without a type are written as null, so the keys are present in
// either case.
Value Shapes::define_union(std::string_view name, std::optional<std::string_view> tag,
                           std::span<const KindShape> kinds) {
  Array out;
  out.reserve(kinds.size());
  for (const KindShape& kind : kinds)
    out.push_back(
        object_of({{"name", text(kind.name)}, {"type", kind.type ? kind.type(*this) : Value::null()}}));
  return object_of({{"union", text(name)},
                    {"tag", tag ? text(*tag) : Value::null()},
                    {"kinds", Value::array(std::move(out))}});
}

}  // namespace orlume::json
