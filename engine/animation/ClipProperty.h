#pragma once

namespace engine {

// What one curve of a clip drives on its target object.
enum class ClipProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  // The object's active flag: on while the curve is above 0.5.
  Active,
  // The object's group alpha (CanvasGroup).
  GroupAlpha,
  // The colour channels of the object's first graphic.
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  // The object's layout rectangle's anchored position.
  AnchoredPositionX,
  AnchoredPositionY,
};

}  // namespace engine
