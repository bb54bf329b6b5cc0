#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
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
};

}  // namespace vs
