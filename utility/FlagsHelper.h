#pragma once

#include <type_traits>

namespace util {

// Any enumeration, scoped or not, whose values are combined as bit flags.
template <class E>
concept FlagsEnum = std::is_enum_v<E>;

namespace detail {

template <FlagsEnum E>
constexpr auto Bits(E value) {
  return static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value);
}

template <FlagsEnum E, class B>
constexpr E FromBits(B bits) {
  return static_cast<E>(static_cast<std::underlying_type_t<E>>(bits));
}

}  // namespace detail

// Bit-flag tests on enumeration values.
class FlagsHelper {
 public:
  // True when any bit of `flag` is set in `flags`.
  template <FlagsEnum E>
  static constexpr bool IsSet(E flags, E flag) {
    return (detail::Bits(flags) & detail::Bits(flag)) != 0;
  }

  template <FlagsEnum E>
  static constexpr void Set(E& flags, E flag) {
    flags = detail::FromBits<E>(detail::Bits(flags) | detail::Bits(flag));
  }

  template <FlagsEnum E>
  static constexpr void Unset(E& flags, E flag) {
    flags = detail::FromBits<E>(detail::Bits(flags) & ~detail::Bits(flag));
  }

  template <FlagsEnum E>
  static constexpr void SetValue(E& flags, E flag, bool valueState) {
    if (valueState) {
      Set(flags, flag);
    } else {
      Unset(flags, flag);
    }
  }
};

}  // namespace util
