#pragma once

namespace engine {

// Padding inside a rectangle's edges, in its units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
