#pragma once

#include <array>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Up to four channels of a tweened value: a float, a vector, a colour or a rotation.
using TweenValue = std::array<float, 4>;

// The value types a value tween can carry, with their channel counts.
template <class V>
inline constexpr int kTweenChannels = 0;
template <>
inline constexpr int kTweenChannels<float> = 1;
template <>
inline constexpr int kTweenChannels<Vector2> = 2;
template <>
inline constexpr int kTweenChannels<Vector3> = 3;
template <>
inline constexpr int kTweenChannels<Color> = 4;

inline TweenValue ToTweenValue(float v) {
  return {v, 0.0f, 0.0f, 0.0f};
}
inline TweenValue ToTweenValue(Vector2 v) {
  return {v.x, v.y, 0.0f, 0.0f};
}
inline TweenValue ToTweenValue(Vector3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
inline TweenValue ToTweenValue(Color v) {
  return {v.r, v.g, v.b, v.a};
}

template <class V>
V FromTweenValue(const TweenValue& v) {
  static_assert(kTweenChannels<V> > 0, "tweened values are floats, vectors or colours");
  if constexpr (std::is_same_v<V, float>) return v[0];
  if constexpr (std::is_same_v<V, Vector2>) return {v[0], v[1]};
  if constexpr (std::is_same_v<V, Vector3>) return {v[0], v[1], v[2]};
  if constexpr (std::is_same_v<V, Color>) return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
