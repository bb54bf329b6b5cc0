/*
 * Turns pointer, selection and group events into one visible state per control, and finds the next
 * control for the arrow keys. The event handlers only set or clear the flags for pointer inside,
 * pointer down and selection; currentSelectionState() derives the state from them, and
 * ApplyState() sends the matching colour to the target graphic. Code that changes a flag must call
 * ApplyState() afterwards, or the tint goes stale. Selecting always goes through the EventSystem,
 * while OnSelect and OnDeselect record the outcome here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroupState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 DirectionOf(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left:
      return {-1.0f, 0.0f};
    case MoveDirection::Right:
      return {1.0f, 0.0f};
    case MoveDirection::Up:
      return {0.0f, 1.0f};
    case MoveDirection::Down:
      return {0.0f, -1.0f};
    case MoveDirection::None:
      break;
  }
  return {};
}

bool Horizontal(MoveDirection direction) {
  return direction == MoveDirection::Left || direction == MoveDirection::Right;
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // A disabled control must not keep the selection. The flag itself is cleared by OnDeselect, not
  // here.
  if (!interactable_ && hasSelection_ && World::Current() != nullptr) {
    EventSystem::Of(*World::Current()).SetSelected(nullptr);
  }
  ApplyState();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Without a scene object there are no groups to ask, so the control's own flag decides alone.
  return !attached() || CanvasGroupState::Of(sceneObject()).interactable;
}

void Selectable::SetTransition(SelectableTransition transition) {
  transition_ = transition;
  ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyState();
}

Graphic* Selectable::targetGraphic() const {
  return targetGraphic_.get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  ApplyState();
}

// The order of the tests is the priority. A control that is hovered, selected and held down is
// Pressed; on release it becomes Selected, and Highlighted only once the selection has moved
// elsewhere.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  if (transition_ != SelectableTransition::ColorTint) return;
  if (Graphic* graphic = targetGraphic_.get())
    graphic->SetTint(colors_.For(currentSelectionState()));
}

void Selectable::Select() {
  EventSystem::Of(World::Get()).SetSelected(&sceneObject());
}

Selectable* Selectable::FindSelectableOnLeft() const {
  return FindSelectable(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
  return FindSelectable(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
  return FindSelectable(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
  return FindSelectable(MoveDirection::Down);
}

// Explicit links are returned as they are, without the active and interactable tests of the
// automatic search. The Horizontal and Vertical modes only reject directions across their axis and
// then share that search with Automatic.
Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  switch (navigation_.mode) {
    case NavigationMode::None:
      return nullptr;
    case NavigationMode::Explicit:
      switch (direction) {
        case MoveDirection::Left:
          return navigation_.selectOnLeft.get();
        case MoveDirection::Right:
          return navigation_.selectOnRight.get();
        case MoveDirection::Up:
          return navigation_.selectOnUp.get();
        case MoveDirection::Down:
          return navigation_.selectOnDown.get();
        case MoveDirection::None:
          return nullptr;
      }
      return nullptr;
    case NavigationMode::Horizontal:
      if (!Horizontal(direction)) return nullptr;
      break;
    case NavigationMode::Vertical:
      if (Horizontal(direction)) return nullptr;
      break;
    case NavigationMode::Automatic:
      break;
  }
  if (direction == MoveDirection::None) return nullptr;
  return FindAutomatic(DirectionOf(direction));
}

// The nearest reachable control that way, favouring those straight ahead.
Selectable* Selectable::FindAutomatic(Vector2 direction) const {
  World* world = World::Current();
  if (world == nullptr || !attached()) return nullptr;
  const Vector2 here = Centre();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* other : EventSystem::Of(*world).selectables()) {
    if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable() ||
        other->navigation().mode == NavigationMode::None) {
      continue;
    }
    const Vector2 offset = other->Centre() - here;
    const float ahead = Vector2::Dot(direction, offset);
    if (ahead <= 0.0f) continue;
    // This equals the cosine of the angle divided by the distance. Going right, an offset of (100,
    // 0) scores 100 / 10000 = 0.01 and (100, 100) scores 100 / 20000 = 0.005, so the first wins.
    // On a tie the control listed earlier stays. The test above also rules out a zero offset, and
    // with it a division by zero.
    const float score = ahead / offset.sqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

Vector2 Selectable::Centre() const {
  if (const auto* rect = dynamic_cast<const RectTransform*>(&transform())) {
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated or its pivot is off centre.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    return {middle.x, middle.y};
  }
  const Vector3 position = transform().position();
  return {position.x, position.y};
}

void Selectable::OnCreated() {
  // A target set beforehand is kept; otherwise the graphic on the same object is used, if there is
  // one.
  if (!targetGraphic_) targetGraphic_ = sceneObject().GetComponent<Graphic>();
}

void Selectable::OnEnabled() {
  EventSystem::Of(World::Get()).Track(*this);
  pointerDown_ = false;
  ApplyState();
}

void Selectable::OnDisabled() {
  World& world = World::Get();
  EventSystem& events = EventSystem::Of(world);
  events.Untrack(*this);
  // Has to run before the flags are cleared below, since it relies on hasSelection_ to know
  // whether the selection is this control's to give up.
  if (hasSelection_) events.SetSelected(nullptr);
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventInfo&) {
  pointerInside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEventInfo&) {
  pointerInside_ = false;
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEventInfo&) {
  if (!IsInteractable()) return;
  // Set before Select(), so that a tint applied during the selection already shows Pressed.
  pointerDown_ = true;
  Select();
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventInfo&) {
  pointerDown_ = false;
  ApplyState();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  ApplyState();
}

void Selectable::OnNavigate(MoveDirection direction) {
  if (Selectable* next = FindSelectable(direction)) next->Select();
}

}  // namespace engine
