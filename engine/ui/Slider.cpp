/*
 * Maps a value between two bounds to the anchors of a fill and a handle, and maps pointer
 * positions and arrow keys back to a value. Each change of the value ends in Set(), which clamps,
 * stores, redraws and then notifies. The bounds may be given in either order: minValue_ is the end
 * where the normalized value is 0, even if it is the larger number.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/HookGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

void CheckBound(float bound) {
  if (!std::isfinite(bound)) throw ArgumentError("a slider's bounds must be finite numbers");
}

// A step of the arrow keys: one whole number, or a tenth of the range.
constexpr float kKeyStepFraction = 0.1f;

}  // namespace

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::Clamped(float value) const {
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float clamped = std::clamp(value, low, high);
  // A range with no whole number in it keeps the value inside the range.
  const float wholeLow = std::ceil(low);
  const float wholeHigh = std::floor(high);
  if (wholeNumbers_ && wholeLow <= wholeHigh) {
    clamped = std::clamp(std::round(clamped), wholeLow, wholeHigh);
  }
  return clamped;
}

void Slider::Set(float value, bool notify) {
  // NaN has to be refused before clamping, which cannot order it; an infinite value simply ends at
  // a bound.
  if (std::isnan(value)) throw ArgumentError("a slider's value must be a number");
  const float clamped = Clamped(value);
  // An unchanged value raises no event, but the visuals are still updated because a bound may have
  // moved and with it the normalized position.
  if (clamped == value_) {
    UpdateVisuals();
    return;
  }
  HookGuard guard;
  value_ = clamped;
  UpdateVisuals();
  // Like a toggle, a slider that is not active and enabled changes quietly.
  if (notify && isActiveAndEnabled()) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. With bounds 10 and 0, a value of 7.5 gives -2.5 / -10 =
  // 0.25.
  if (minValue_ == maxValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) throw ArgumentError("a slider's value must be a number");
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float minValue) {
  CheckBound(minValue);
  minValue_ = minValue;
  // Puts the current value through the new range, so listeners hear of it only if it had to move.
  Set(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
  CheckBound(maxValue);
  maxValue_ = maxValue;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
  return fillRect_.get();
}

RectTransform* Slider::handleRect() const {
  return handleRect_.get();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

bool Slider::horizontal() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
}

bool Slider::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// Only the anchors along the slider's axis change; across it they span 0 to 1. At n = 0.25,
// LeftToRight fills 0 to 0.25 with the handle at 0.25, and RightToLeft fills 0.75 to 1 with the
// handle at 0.75.
void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 low = Vector2::zero();
    Vector2 high = Vector2::one();
    if (reversed()) {
      (axis == 0 ? low.x : low.y) = 1.0f - n;
    } else {
      (axis == 0 ? high.x : high.y) = n;
    }
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = handleRect_.get()) {
    const float at = reversed() ? 1.0f - n : n;
    Vector2 low = Vector2::zero();
    Vector2 high = Vector2::one();
    (axis == 0 ? low.x : low.y) = at;
    (axis == 0 ? high.x : high.y) = at;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  // The fill's parent is the track the value runs along; without a fill, the slider itself.
  RectTransform* track = fillRect_ ? fillRect_->parentRectTransform() : nullptr;
  if (track == nullptr) track = dynamic_cast<RectTransform*>(&transform());
  if (track == nullptr) return;
  Vector2 local;
  if (!UiSpace::ScreenPointToLocalPointInRectangle(*track, screenPoint, local)) return;
  const Rect area = track->rect();
  const float length = horizontal() ? area.width : area.height;
  // Written as a negation so that a NaN length is turned away together with zero and negative
  // ones.
  if (!(length > 0.0f)) return;
  float n = ((horizontal() ? local.x - area.xMin() : local.y - area.yMin())) / length;
  if (reversed()) n = 1.0f - n;
  // A pointer dragged past the end of the track gives n below 0 or above 1, which is clamped there
  // to the nearest end.
  SetNormalizedValue(n);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventInfo& info) {
  Selectable::OnPointerDown(info);
  if (IsInteractable()) SetFromPointer(info.position);
}

void Slider::OnPointerHeld(const PointerEventInfo& info) {
  // Follows only a press that began on this slider while it was interactable, since that is what
  // sets the pointer-down flag.
  if (isPointerDown() && IsInteractable()) SetFromPointer(info.position);
}

void Slider::OnNavigate(MoveDirection direction) {
  const bool along = horizontal()
                         ? direction == MoveDirection::Left || direction == MoveDirection::Right
                         : direction == MoveDirection::Up || direction == MoveDirection::Down;
  // Keys across the axis, and all keys when the slider is not interactable, move the selection
  // instead of the value.
  if (!along || !IsInteractable()) {
    Selectable::OnNavigate(direction);
    return;
  }
  // Increase means towards maxValue_. Right does that on LeftToRight but not on RightToLeft, and
  // on TopToBottom it is Down that increases.
  const bool increase =
      (direction == MoveDirection::Right || direction == MoveDirection::Up) != reversed();
  const float step = wholeNumbers_ ? 1.0f : std::fabs(maxValue_ - minValue_) * kKeyStepFraction;
  // With maxValue_ below minValue_, moving towards the maximum means subtracting: for bounds 10
  // and 0, an increasing key steps by -1.
  const float sign = (maxValue_ >= minValue_) == increase ? 1.0f : -1.0f;
  SetValue(value_ + sign * step);
}

}  // namespace engine
