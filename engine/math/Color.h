#pragma once

#include <string_view>

namespace engine {

// A colour with four single-precision channels, nominally in [0, 1]. Arithmetic is per
// channel and unclamped.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

  // Equal when the squared distance over the four channels is below 9.9999994e-11.
  constexpr bool operator==(const Color& o) const {
    const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
  }

  static constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
  }
  static constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
};

constexpr Color operator*(float s, Color c) {
  return c * s;
}

// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; alpha 1 when
// omitted) or a colour name such as "darkblue" (in any case). Returns false and leaves
// `color` untouched for anything else.
bool ParseHtmlColor(std::string_view text, Color& color);

}  // namespace engine
