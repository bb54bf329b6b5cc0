#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

// One pointer's event as the event system hands it to listeners. Positions are screen pixels
// with the origin at the bottom left.
struct PointerEventInfo {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scroll;
  // The object the pointer is over (the top-most pointer target), if any.
  Ref<SceneObject> hovered;
  // The object that took the press, while the pointer is down.
  Ref<SceneObject> pressed;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// The interfaces through which components receive UI events. The event system finds the
// top-most pointer target under a pointer and hands each event to the nearest active,
// enabled component with the interface on that object or above it. Every listener may
// deactivate, destroy or re-parent anything, its own object included.
class IPointerEnterListener {
 public:
  virtual ~IPointerEnterListener() = default;
  virtual void OnPointerEnter(const PointerEventInfo& info) = 0;
};

class IPointerExitListener {
 public:
  virtual ~IPointerExitListener() = default;
  virtual void OnPointerExit(const PointerEventInfo& info) = 0;
};

class IPointerDownListener {
 public:
  virtual ~IPointerDownListener() = default;
  virtual void OnPointerDown(const PointerEventInfo& info) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpListener {
 public:
  virtual ~IPointerUpListener() = default;
  virtual void OnPointerUp(const PointerEventInfo& info) = 0;
};

// Sent when the pointer is released over the object whose click listener took the press.
class IPointerClickListener {
 public:
  virtual ~IPointerClickListener() = default;
  virtual void OnPointerClick(const PointerEventInfo& info) = 0;
};

class IScrollListener {
 public:
  virtual ~IScrollListener() = default;
  virtual void OnScroll(const PointerEventInfo& info) = 0;
};

// Each frame after the press while the primary button stays down, to the listener found
// at the press (a drag).
class IPointerHeldListener {
 public:
  virtual ~IPointerHeldListener() = default;
  virtual void OnPointerHeld(const PointerEventInfo& info) = 0;
};

// Enter, keypad Enter or Space while the object is selected.
class ISubmitListener {
 public:
  virtual ~ISubmitListener() = default;
  virtual void OnSubmit() = 0;
};

class ISelectListener {
 public:
  virtual ~ISelectListener() = default;
  virtual void OnSelect() = 0;
};

class IDeselectListener {
 public:
  virtual ~IDeselectListener() = default;
  virtual void OnDeselect() = 0;
};

// An arrow key while the object is selected.
class INavigateListener {
 public:
  virtual ~INavigateListener() = default;
  virtual void OnNavigate(MoveDirection direction) = 0;
};

}  // namespace engine
