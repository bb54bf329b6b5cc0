#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/registry/Value.h"
#include "utility/BindingFlags.h"
#include "viewsystem/S_Type.h"

namespace vs {

// The typed value of one property override, stored as text with a kind tag.
struct PropertyOverride {
  util::BindingFlags defaultBindingFlags =
      util::BindingFlags::Instance | util::BindingFlags::Public | util::BindingFlags::NonPublic;
  S_Type s_Type = S_Type::_string;
  engine::Ref<engine::Object> ObjectReferenceValue;  // the value of _objcetReferenct
  std::string StringValue;

  // ObjectReferenceValue for _objcetReferenct, else the text read as its kind.
  engine::Value GetValue() const;
  // Takes the kind from the value's type and stores its text; other values keep the kind.
  void SetValue(const engine::Value& value);
  void SetType(S_Type type) { s_Type = type; }

  // The text read as `sType`. Unreadable colours give opaque black and unreadable flag numbers
  // 0; other unreadable text raises ArgumentError. _objcetReferenct reads as none.
  static engine::Value ConvertFromStringValue(S_Type sType, std::string_view StringValue);
  static std::string ConvertToStringValue(const engine::Value& value);
};

}  // namespace vs
