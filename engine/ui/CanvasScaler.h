#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// How a root drawing layer's reference resolution meets the screen.
//   MatchWidthOrHeight  blends the width's and the height's scale by matchWidthOrHeight
//                       (0 the width, 1 the height), geometrically, so 0.5 is the mean of the
//                       two in log space;
//   Expand              the smaller of the two: the whole reference area fits on the screen
//                       (shrink to fit), and the layer is at least the reference on both axes;
//   Shrink              the larger: the reference area covers the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// The scale of a root drawing layer: screen pixels per layer unit. The default maps a
// 1080 x 1920 portrait reference to the screen with Expand, so nothing of a page designed at
// that size ever leaves the screen.
class CanvasScaler {
 public:
  static constexpr Vector2 kDefaultReference{1080.0f, 1920.0f};

  Vector2 referenceResolution() const { return reference_; }
  // ArgumentError unless both are positive and finite.
  void SetReferenceResolution(Vector2 reference);
  ScreenMatchMode screenMatchMode() const { return mode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { mode_ = mode; }
  float matchWidthOrHeight() const { return match_; }
  // Clamped to 0..1; ArgumentError for a value that is not a number.
  void SetMatchWidthOrHeight(float match);

  // Pixels per unit for a screen of that size; 1 for an empty or non-finite screen.
  float ScaleFor(Vector2 screenSize) const;

 private:
  Vector2 reference_ = kDefaultReference;
  ScreenMatchMode mode_ = ScreenMatchMode::Expand;
  float match_ = 0.0f;
};

}  // namespace engine
