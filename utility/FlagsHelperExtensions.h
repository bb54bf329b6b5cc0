/*
 * Runs FlagsHelper's in-place operations on by-value copies, so the caller's variable stays
 * unchanged.
 */
#pragma once

#include "utility/FlagsHelper.h"

namespace util {

// Value-returning forms of the flag operations.
class FlagsHelperExtensions {
 public:
  // Takes the tested flag first, where FlagsHelper takes it second.
  template <FlagsEnum E>
  static constexpr bool IsSet(E flag, E flags) {
    return FlagsHelper::IsSet(flags, flag);
  }

  template <FlagsEnum E>
  static constexpr E Set(E flags, E flag) {
    FlagsHelper::Set(flags, flag);
    return flags;
  }

  template <FlagsEnum E>
  static constexpr E Unset(E flags, E flag) {
    FlagsHelper::Unset(flags, flag);
    return flags;
  }
};

}  // namespace util
