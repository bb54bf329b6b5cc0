#pragma once

#include <map>
#include <memory>

#include "economy/persistence/BoolFieldHandler.h"
#include "economy/persistence/DateTimeFieldHandler.h"
#include "economy/persistence/EnumFieldHandler.h"
#include "economy/persistence/FloatFieldHandler.h"
#include "economy/persistence/IntFieldHandler.h"
#include "economy/persistence/ListOfBoolsHandler.h"
#include "economy/persistence/ListOfIntsHandler.h"
#include "economy/persistence/ListOfStringsHandler.h"
#include "economy/persistence/StringFieldHandler.h"
#include "economy/persistence/Vector2FieldHandler.h"
#include "economy/persistence/Vector3FieldHandler.h"

namespace engine {
class TypeInfo;
}

namespace eco {

// The shared field handlers, each made at its first use and kept for the process, and the
// choice of handler by exact member type. Main thread only.
class PrefsFieldFactory {
 public:
  // The handler for a member of `fieldType`: text, bool, int, float, date-time, Vector2,
  // Vector3, list of int, list of text, else an enumeration's own handler. NotSupportedError
  // "Not supported field type: <full name>" for any other type.
  static const PrefsFieldHandler& Get(const engine::TypeInfo& fieldType);
  // ArgumentError when `enumType` is no enumeration.
  static const eco::EnumFieldHandler& GetEnumFieldHandler(const engine::TypeInfo& enumType);

  static const eco::StringFieldHandler& StringFieldHandler();
  static const eco::BoolFieldHandler& BoolFieldHandler();
  static const eco::IntFieldHandler& IntFieldHandler();
  static const eco::FloatFieldHandler& FloatFieldHandler();
  static const eco::DateTimeFieldHandler& DateTimeFieldHandler();
  static const eco::Vector2FieldHandler& Vector2FieldHandler();
  static const eco::Vector3FieldHandler& Vector3FieldHandler();
  static const eco::ListOfIntsHandler& ListOfIntsHandler();
  static const eco::ListOfStringsHandler& ListOfStringsHandler();
  // Defined, but Get never selects it: a list-of-booleans member is an unsupported type.
  static const eco::ListOfBoolsHandler& ListOfBoolsHandler();

 private:
  template <class H>
  static const H& Shared();

  static std::map<const engine::TypeInfo*, std::unique_ptr<eco::EnumFieldHandler>>
      _enumFieldHandlers;
};

}  // namespace eco
