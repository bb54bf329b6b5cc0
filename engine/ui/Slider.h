#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the control
// (or by the arrow keys along its direction). The fill rectangle stretches from the start
// to the value; the handle sits at the value. onValueChanged gets the new value.
class Slider : public Selectable, public IPointerHeldListener {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  // Clamped to the range and rounded when whole numbers are on; notifies when it changed.
  // ArgumentError for NaN.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum (0 when the two are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // ArgumentError for a bound that is not finite; the value is kept in the new range.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* fill);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* handle);
  EventList<float>& onValueChanged() { return onValueChanged_; }

  void OnEnabled() override;
  void OnPointerDown(const PointerEventInfo& info) override;
  void OnPointerHeld(const PointerEventInfo& info) override;
  void OnNavigate(MoveDirection direction) override;

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPoint);
  bool horizontal() const;
  bool reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  EventList<float> onValueChanged_;
};

}  // namespace engine
