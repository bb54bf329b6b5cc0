#pragma once

#include <cstdint>

namespace vs {

// The kind of value a property override holds in text form.
enum class S_Type : std::int32_t {
  _bool = 0,
  _float = 1,
  _int = 2,
  _color = 3,
  _objcetReferenct = 4,
  _string = 5,
  _enum = 6,
  _vector3 = 7,
  _vector2 = 8,
  _enumFlag = 9,
};

}  // namespace vs
