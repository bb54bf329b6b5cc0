/*
 * Lists the units a time stamp can be converted to.
 */
#pragma once

#include <cstdint>

namespace util {

enum class TimeStampUnit : std::int32_t {
  Second = 0,
  Minute = 1,
  Hour = 2,
  Day = 3,
};

}  // namespace util
