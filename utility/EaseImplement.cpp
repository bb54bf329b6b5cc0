/*
 * Holds the longer easing equations, bounce and elastic. The bounce variants are all built from
 * BounceEaseOut, and the short elastic forms pass zeros to the Full ones to get default amplitude
 * and period.
 */
#include "utility/EaseImplement.h"

namespace util {

namespace {

// Amplitude, and the shift in time that makes the wave meet the end value.
struct ElasticShape {
  float a;
  float s;
};

ElasticShape ShapeElastic(float c, float a, float p) {
  // Amplitudes below |c| would put c / a outside the range of asin, so c itself is used with a
  // quarter period. Otherwise c = 10, a = 20, p = 0.3 gives a shift of 0.3 / 12 = 0.025.
  if (a == 0.0f || a < std::fabs(c)) return {c, p / 4.0f};
  const float arc = static_cast<float>(std::asin(double{c / a}));
  return {a, p / EaseImplement::_2PI * arc};
}

}  // namespace

// Four parabolas that meet at 1; their low points rise from 0.75 to 0.984375. Halfway, the second
// gives 0.765625.
float EaseImplement::BounceEaseOut(float t, float b, float c, float d) {
  const float u = t / d;
  float r;
  if (u < 0.36363637f) {
    r = 7.5625f * u * u;
  } else if (double{u} < 0.7272727272727273) {
    r = 7.5625f * Square(u - 0.54545456f) + 0.75f;
  } else if (u < 0.90909094f) {
    r = 7.5625f * Square(u - 0.8181818f) + 0.9375f;
  } else {
    r = 7.5625f * Square(u - 0.95454544f) + 0.984375f;
  }
  return r * c + b;
}

float EaseImplement::BounceEaseIn(float t, float b, float c, float d) {
  // BounceEaseOut with time and value reversed; it gets a start of 0 so that b is added once.
  return c - BounceEaseOut(d - t, 0.0f, c, d) + b;
}

float EaseImplement::BounceEaseInOut(float t, float b, float c, float d) {
  if (t < d / 2.0f) return (c - BounceEaseOut(d - t * 2.0f, 0.0f, c, d)) * 0.5f + b;
  return BounceEaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float EaseImplement::ElasticEaseIn(float t, float b, float c, float d) {
  return ElasticEaseInFull(t, b, c, d, 0.0f, 0.0f);
}

float EaseImplement::ElasticEaseOut(float t, float b, float c, float d) {
  return ElasticEaseOutFull(t, b, c, d, 0.0f, 0.0f);
}

float EaseImplement::ElasticEaseInOut(float t, float b, float c, float d) {
  return ElasticEaseInOutFull(t, b, c, d, 0.0f, 0.0f);
}

float EaseImplement::ElasticEaseInFull(float t, float b, float c, float d, float a, float p) {
  // Exact ends: the formula would leave a small remainder here, as 2^-10 is not zero.
  if (t == 0.0f) return b;
  const float u = t / d;
  if (u == 1.0f) return b + c;
  if (p == 0.0f) p = 0.3f * d;
  const ElasticShape shape = ShapeElastic(c, a, p);
  const float v = u - 1.0f;
  return b - shape.a * Pow2(10.0f * v) * Sin((v * d - shape.s) * _2PI / p);
}

float EaseImplement::ElasticEaseOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0.0f) return b;
  const float u = t / d;
  if (u == 1.0f) return b + c;
  if (p == 0.0f) p = 0.3f * d;
  const ElasticShape shape = ShapeElastic(c, a, p);
  return shape.a * Pow2(-10.0f * u) * Sin((u * d - shape.s) * _2PI / p) + c + b;
}

float EaseImplement::ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0.0f) return b;
  const float h = t / (d / 2.0f);
  if (h == 2.0f) return b + c;
  if (p == 0.0f) p = 0.45000002f * d;
  const ElasticShape shape = ShapeElastic(c, a, p);
  const float v = h - 1.0f;
  const float wave = Sin((v * d - shape.s) * _2PI / p);
  // At h = 1 both halves give b + c / 2.
  if (h < 1.0f) return b - 0.5f * shape.a * Pow2(10.0f * v) * wave;
  return 0.5f * shape.a * Pow2(-10.0f * v) * wave + c + b;
}

}  // namespace util
