/*
 * Chooses the handler that encodes a member, given the member's type. Get compares the type with
 * those it supports and hands back a shared handler. Handlers for fixed types come from Shared,
 * while each enumeration gets its own, held in a static map because it must know its enumeration.
 */
#include "economy/persistence/PrefsFieldFactory.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

std::map<const engine::TypeInfo*, std::unique_ptr<EnumFieldHandler>>
    PrefsFieldFactory::_enumFieldHandlers;

// The static local exists once per H, so repeated calls with the same H return the same object.
template <class H>
const H& PrefsFieldFactory::Shared() {
  static const std::unique_ptr<const H> handler = std::make_unique<const H>();
  return *handler;
}

const PrefsFieldHandler& PrefsFieldFactory::Get(const engine::TypeInfo& fieldType) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Global();
  const engine::TypeInfo* type = &fieldType;
  // Types are matched by TypeInfo address, with no conversion: a 64-bit integer member does not
  // match the 32-bit row and ends at the throw.
  if (type == r.Declare<std::string>()) return StringFieldHandler();
  if (type == r.Declare<bool>()) return BoolFieldHandler();
  if (type == r.Declare<std::int32_t>()) return IntFieldHandler();
  if (type == r.Declare<float>()) return FloatFieldHandler();
  if (type == r.Declare<engine::DateTime>()) return DateTimeFieldHandler();
  if (type == r.Declare<engine::Vector2>()) return Vector2FieldHandler();
  if (type == r.Declare<engine::Vector3>()) return Vector3FieldHandler();
  if (type == r.ListOf(r.Declare<std::int32_t>())) return ListOfIntsHandler();
  if (type == r.ListOf(r.Declare<std::string>())) return ListOfStringsHandler();
  // Enumerations are matched by kind, since each has a TypeInfo of its own.
  if (type->kind() == engine::TypeKind::Enum) return GetEnumFieldHandler(*type);
  throw engine::NotSupportedError("Not supported field type: " + type->fullName());
}

const EnumFieldHandler& PrefsFieldFactory::GetEnumFieldHandler(const engine::TypeInfo& enumType) {
  // Get has already tested the kind, but this method is public and can be called directly.
  if (enumType.kind() != engine::TypeKind::Enum) {
    throw engine::ArgumentError(enumType.fullName() + " is not an enumeration");
  }
  auto it = _enumFieldHandlers.find(&enumType);
  if (it == _enumFieldHandlers.end()) {
    // The handler keeps a pointer to enumType, which must therefore outlive it. Holding it by
    // unique_ptr fixes its address for callers that keep the reference.
    it = _enumFieldHandlers.emplace(&enumType, std::make_unique<EnumFieldHandler>(enumType)).first;
  }
  return *it->second;
}

const StringFieldHandler& PrefsFieldFactory::StringFieldHandler() {
  // The eco:: is needed: inside this class the plain name finds the method, not the handler type.
  // The accessors below do the same.
  return Shared<eco::StringFieldHandler>();
}

const BoolFieldHandler& PrefsFieldFactory::BoolFieldHandler() {
  return Shared<eco::BoolFieldHandler>();
}

const IntFieldHandler& PrefsFieldFactory::IntFieldHandler() {
  return Shared<eco::IntFieldHandler>();
}

const FloatFieldHandler& PrefsFieldFactory::FloatFieldHandler() {
  return Shared<eco::FloatFieldHandler>();
}

const DateTimeFieldHandler& PrefsFieldFactory::DateTimeFieldHandler() {
  return Shared<eco::DateTimeFieldHandler>();
}

const Vector2FieldHandler& PrefsFieldFactory::Vector2FieldHandler() {
  return Shared<eco::Vector2FieldHandler>();
}

const Vector3FieldHandler& PrefsFieldFactory::Vector3FieldHandler() {
  return Shared<eco::Vector3FieldHandler>();
}

const ListOfIntsHandler& PrefsFieldFactory::ListOfIntsHandler() {
  return Shared<eco::ListOfIntsHandler>();
}

const ListOfStringsHandler& PrefsFieldFactory::ListOfStringsHandler() {
  return Shared<eco::ListOfStringsHandler>();
}

const ListOfBoolsHandler& PrefsFieldFactory::ListOfBoolsHandler() {
  return Shared<eco::ListOfBoolsHandler>();
}

}  // namespace eco
