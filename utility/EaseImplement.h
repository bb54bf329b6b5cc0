/*
 * Turns elapsed time into an eased value with stateless static functions. Most divide t by d, bend
 * that fraction with a curve, scale it by c and add b. The in-out forms instead use h = t / (d /
 * 2), which runs from 0 to 2, and change formula at h = 1, where the halves meet. Time is not
 * clamped and d is a divisor, so callers keep t between 0 and d, and d above zero.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace util {

// The easing equations. Every function takes (t, b, c, d): elapsed time, start value, total
// change and duration; the value at t = 0 is b and at t = d is b + c unless noted.
// The short equations are inline so that an ease with a known style compiles to its formula.
class EaseImplement {
 public:
  // A full turn, used to convert between time and angle in the elastic curves.
  static constexpr float _2PI = 6.2831855f;
  // A quarter turn, the angle SineEaseIn and SineEaseOut sweep.
  static constexpr float _HALF_PI = 1.5707964f;

  static float LinearEaseNone(float t, float b, float c, float d);
  static float LinearEaseIn(float t, float b, float c, float d);
  static float LinearEaseOut(float t, float b, float c, float d);
  static float LinearEaseInOut(float t, float b, float c, float d);

  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);

  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);

  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);

  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);

  // The same curves as Quint.
  static float StrongEaseIn(float t, float b, float c, float d);
  static float StrongEaseOut(float t, float b, float c, float d);
  static float StrongEaseInOut(float t, float b, float c, float d);

  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);

  // ExpoEaseIn ends at b + 0.999c, not b + c.
  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);

  static float CircleEaseIn(float t, float b, float c, float d);
  static float CircleEaseOut(float t, float b, float c, float d);
  static float CircleEaseInOut(float t, float b, float c, float d);

  // Overshoot 1.70158.
  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  // s is the overshoot.
  static float BackEaseInFull(float t, float b, float c, float d, float s);
  static float BackEaseOutFull(float t, float b, float c, float d, float s);
  static float BackEaseInOutFull(float t, float b, float c, float d, float s);

  // In and in-out are computed from BounceEaseOut, so a change to that one alters all three.
  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);

  // Amplitude and period chosen from c and d.
  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  // a is the amplitude (0 or below |c| means |c|), p the period (0 means a default from d).
  static float ElasticEaseInFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseOutFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p);

 private:
  // Transcendental steps run in double and come back as float.
  static float Pow2(float exponent) { return static_cast<float>(std::pow(2.0, double{exponent})); }
  static float Sin(float x) { return static_cast<float>(std::sin(double{x})); }
  static float Cos(float x) { return static_cast<float>(std::cos(double{x})); }
  // Odd powers keep the sign of a negative argument and even ones drop it. That is why
  // CubicEaseOut and QuintEaseOut add 1 where QuartEaseOut subtracts it and negates c.
  static float Square(float x) { return x * x; }
  static float Cube(float x) { return x * x * x; }
  static float Fourth(float x) { return x * x * x * x; }
  static float Fifth(float x) { return x * x * x * x * x; }
};

// A straight line, the same for all four linear names: t = 1, b = 10, c = 20, d = 4 gives 15.
inline float EaseImplement::LinearEaseNone(float t, float b, float c, float d) {
  return c * t / d + b;
}

inline float EaseImplement::LinearEaseIn(float t, float b, float c, float d) {
  return c * t / d + b;
}

inline float EaseImplement::LinearEaseOut(float t, float b, float c, float d) {
  return c * t / d + b;
}

inline float EaseImplement::LinearEaseInOut(float t, float b, float c, float d) {
  return c * t / d + b;
}

// Halfway through, a quarter of the change is done.
inline float EaseImplement::QuadEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u + b;
}

inline float EaseImplement::QuadEaseOut(float t, float b, float c, float d) {
  const float u = t / d;
  // Halfway this is -c * 0.5 * -1.5, three quarters of the change.
  return -c * u * (u - 2.0f) + b;
}

inline float EaseImplement::QuadEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * h * h + b;
  const float v = h - 1.0f;
  // At h = 1.5, v is 0.5 and the result is b + 0.875c; at h = 1 it is b + 0.5c, where the first
  // half ends.
  return -c / 2.0f * (v * (v - 2.0f) - 1.0f) + b;
}

inline float EaseImplement::CubicEaseIn(float t, float b, float c, float d) {
  return c * Cube(t / d) + b;
}

inline float EaseImplement::CubicEaseOut(float t, float b, float c, float d) {
  // The cube runs from -1 to 0, and adding 1 lifts it to run from 0 to 1; halfway gives 0.875c.
  return c * (Cube(t / d - 1.0f) + 1.0f) + b;
}

inline float EaseImplement::CubicEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * Cube(h) + b;
  // h - 2 runs from -1 to 0 here. At h = 1 the bracket is -1 + 2, so the halves join at c / 2.
  return c / 2.0f * (Cube(h - 2.0f) + 2.0f) + b;
}

inline float EaseImplement::QuartEaseIn(float t, float b, float c, float d) {
  return c * Fourth(t / d) + b;
}

inline float EaseImplement::QuartEaseOut(float t, float b, float c, float d) {
  // The fourth power falls from 1 to 0, so the bracket is negative and -c turns it round; halfway
  // gives 0.9375c.
  return -c * (Fourth(t / d - 1.0f) - 1.0f) + b;
}

inline float EaseImplement::QuartEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * Fourth(h) + b;
  // At h = 1 the bracket is 1 - 2, and the minus sign makes it c / 2.
  return -c / 2.0f * (Fourth(h - 2.0f) - 2.0f) + b;
}

inline float EaseImplement::QuintEaseIn(float t, float b, float c, float d) {
  return c * Fifth(t / d) + b;
}

inline float EaseImplement::QuintEaseOut(float t, float b, float c, float d) {
  // Halfway, 1 - 0.03125 leaves 0.96875 of the change done.
  return c * (Fifth(t / d - 1.0f) + 1.0f) + b;
}

inline float EaseImplement::QuintEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * Fifth(h) + b;
  // Same joining as in CubicEaseInOut, with a flatter start and end.
  return c / 2.0f * (Fifth(h - 2.0f) + 2.0f) + b;
}

inline float EaseImplement::StrongEaseIn(float t, float b, float c, float d) {
  // Forwards to Quint, so editing that curve changes this one as well.
  return QuintEaseIn(t, b, c, d);
}

inline float EaseImplement::StrongEaseOut(float t, float b, float c, float d) {
  return QuintEaseOut(t, b, c, d);
}

inline float EaseImplement::StrongEaseInOut(float t, float b, float c, float d) {
  return QuintEaseInOut(t, b, c, d);
}

inline float EaseImplement::SineEaseIn(float t, float b, float c, float d) {
  // The cosine falls from 1 to 0, so -c cancels the added c at the start and fades out by the end.
  return -c * Cos(t / d * _HALF_PI) + c + b;
}

inline float EaseImplement::SineEaseOut(float t, float b, float c, float d) {
  return c * Sin(t / d * _HALF_PI) + b;
}

inline float EaseImplement::SineEaseInOut(float t, float b, float c, float d) {
  // The angle is worked out in double from the library's pi, not from _HALF_PI.
  const float cosine = static_cast<float>(std::cos(std::numbers::pi * t / d));
  return -c / 2.0f * (cosine - 1.0f) + b;
}

inline float EaseImplement::ExpoEaseIn(float t, float b, float c, float d) {
  // Without this the start would miss b slightly, since 2^-10 is a little less than the 0.001
  // taken off below.
  if (t == 0.0f) return b;
  return c * Pow2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}

inline float EaseImplement::ExpoEaseOut(float t, float b, float c, float d) {
  // The curve itself stops short by c * 2^-10, so the end value is returned directly.
  if (t == d) return b + c;
  return c * (-Pow2(-10.0f * (t / d)) + 1.0f) + b;
}

inline float EaseImplement::ExpoEaseInOut(float t, float b, float c, float d) {
  // Both ends are returned exactly because the exponentials never reach zero.
  if (t == 0.0f) return b;
  if (t == d) return b + c;
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * Pow2(10.0f * (h - 1.0f)) + b;
  return c / 2.0f * (-Pow2(-10.0f * (h - 1.0f)) + 2.0f) + b;
}

inline float EaseImplement::CircleEaseIn(float t, float b, float c, float d) {
  // A quarter circle: t / d = 0.6 gives 1 - 0.8 = 0.2 of the change. Past t = d the root's
  // argument turns negative and the result is NaN.
  return -c * (std::sqrt(1.0f - Square(t / d)) - 1.0f) + b;
}

inline float EaseImplement::CircleEaseOut(float t, float b, float c, float d) {
  return c * std::sqrt(1.0f - Square(t / d - 1.0f)) + b;
}

inline float EaseImplement::CircleEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - h * h) - 1.0f) + b;
  // h - 2 is -1 at the middle, so the root is 0 and the value is c / 2, matching the first half.
  return c / 2.0f * (std::sqrt(1.0f - Square(h - 2.0f)) + 1.0f) + b;
}

inline float EaseImplement::BackEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  // 2.70158 is the overshoot plus one. The bracket is negative until u is about 0.63, so the value
  // first moves away from the target; halfway it is b - 0.088c.
  return c * u * u * (2.70158f * u - 1.70158f) + b;
}

inline float EaseImplement::BackEaseOut(float t, float b, float c, float d) {
  const float v = t / d - 1.0f;
  // Mirror of BackEaseIn: it passes the end value and comes back, with about 1.088c halfway.
  return c * (v * v * (2.70158f * v + 1.70158f) + 1.0f) + b;
}

inline float EaseImplement::BackEaseInOut(float t, float b, float c, float d) {
  const float h = t / (d / 2.0f);
  // 2.5949094 is 1.70158 * 1.525, and the other factor is one more.
  if (h < 1.0f) return c / 2.0f * (h * h * (3.5949094f * h - 2.5949094f)) + b;
  const float v = h - 2.0f;
  return c / 2.0f * (v * v * (3.5949094f * v + 2.5949094f) + 2.0f) + b;
}

inline float EaseImplement::BackEaseInFull(float t, float b, float c, float d, float s) {
  const float u = t / d;
  // With s = 0 this is the plain cubic curve.
  return c * u * u * ((s + 1.0f) * u - s) + b;
}

inline float EaseImplement::BackEaseOutFull(float t, float b, float c, float d, float s) {
  const float v = t / d - 1.0f;
  return c * (v * v * ((s + 1.0f) * v + s) + 1.0f) + b;
}

inline float EaseImplement::BackEaseInOutFull(float t, float b, float c, float d, float s) {
  // The overshoot is widened for the half-length curves; s = 1.70158 gives the constants of
  // BackEaseInOut.
  const float k = s * 1.525f;
  const float h = t / (d / 2.0f);
  if (h < 1.0f) return c / 2.0f * (h * h * ((k + 1.0f) * h - k)) + b;
  const float v = h - 2.0f;
  // At h = 1, v is -1 and k cancels out, so the halves meet at c / 2 for any overshoot.
  return c / 2.0f * (v * v * ((k + 1.0f) * v + k) + 2.0f) + b;
}

}  // namespace util
