#pragma once

#include <cstdint>

#include "utility/TimeStampUnit.h"

namespace util {

// A cheap whole-second time stamp: the device clock read once, then moved on by scaled game
// time, so it stands still while the game's time scale is 0. Main thread only.
class TimeStampHelper {
 public:
  // Reads the clock on first use.
  static std::int32_t RoughTimeStamp();
  static bool isEverTimeStamped() { return _first_time_stamp != 0; }
  // Takes the device clock and the game time again.
  static void RefreshTimeStampReference();
  // The stamp in the unit, each division done in single precision on the previous whole
  // result (minutes near the present are exact to about two minutes). ArgumentError
  // "Invalid TimeStampUnit" for a value outside the enumeration.
  static std::int32_t GetRoughTimeStamp(TimeStampUnit timeStampUnit);

 private:
  static std::int32_t GameSeconds();

  static inline std::int32_t _first_time_stamp = 0;
  static inline std::int32_t referenceGameSeconds = 0;
};

}  // namespace util
