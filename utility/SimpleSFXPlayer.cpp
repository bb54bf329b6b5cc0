/*
 * Turns UI events into requests for a sound. Each event hook passes its timing to Handle, which
 * selects a table entry, and Play then hands the clip to the OnPlaySfx listeners if interaction is
 * allowed. The answer from the canvas groups is cached, and is refreshed on enabling and whenever
 * a canvas group changes.
 */
#include "utility/SimpleSFXPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace util {

bool SimpleSFXPlayer::IsInteractable() const {
  if (!m_GroupsAllowInteraction || !m_Interactable) return false;
  const engine::Selectable* selectable = m_SelectableCache.get();
  // An object without a Selectable is limited only by its own flag and the groups.
  return selectable == nullptr || selectable->interactable();
}

void SimpleSFXPlayer::Play() {
  if (!IsInteractable()) return;
  if (!_currentPlayerModule || !canPlay) return;
  // Cleared first: a listener may change the table or destroy this object.
  engine::Ref<engine::AudioClip> clip = _currentPlayerModule->clip;
  _currentPlayerModule.reset();
  OnPlaySfx.Invoke(clip);
}

void SimpleSFXPlayer::Handle(PlayTiming timing) {
  // Cleared first, so an entry that Play held back earlier cannot sound for a different event. The
  // first entry with the timing wins, and without a match Play does nothing.
  _currentPlayerModule.reset();
  for (const PlayerModule& module : playerModules) {
    if (module.playTiming != timing) continue;
    _currentPlayerModule = module;
    break;
  }
  Play();
}

void SimpleSFXPlayer::OnEnabled() {
  m_GroupsAllowInteraction = GroupsAllowInteraction();
  Handle(PlayTiming::OnActivate);
}

void SimpleSFXPlayer::OnDisabled() {
  Handle(PlayTiming::OnDeactivate);
}

void SimpleSFXPlayer::OnStart() {
  canPlay = true;
  m_SelectableCache = GetComponent<engine::Selectable>();
}

void SimpleSFXPlayer::OnCanvasGroupChanged() {
  m_GroupsAllowInteraction = GroupsAllowInteraction();
}

// Climbs from this object towards the root. A group that is not interactable settles the answer as
// false; one that ignores its parents ends the climb after its own level. A blocked parent
// therefore has no effect on a child whose interactable group ignores parents.
bool SimpleSFXPlayer::GroupsAllowInteraction() {
  bool allow = true;
  for (engine::Transform* level = &transform(); level != nullptr; level = level->parent()) {
    m_GroupCache = level->sceneObject().GetComponents<engine::CanvasGroup>();
    bool stop = false;
    for (const engine::CanvasGroup* group : m_GroupCache) {
      if (!group->interactable()) {
        allow = false;
        stop = true;
      }
      if (group->ignoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  m_GroupCache.clear();
  return allow;
}

void SimpleSFXPlayer::OnPointerEnter(const engine::PointerEventInfo&) {
  Handle(PlayTiming::OnHoverEnter);
}

void SimpleSFXPlayer::OnPointerExit(const engine::PointerEventInfo&) {
  Handle(PlayTiming::OnHoverExit);
}

void SimpleSFXPlayer::OnPointerDown(const engine::PointerEventInfo&) {
  Handle(PlayTiming::OnClickDown);
}

void SimpleSFXPlayer::OnPointerUp(const engine::PointerEventInfo&) {
  Handle(PlayTiming::OnClickUp);
}

void SimpleSFXPlayer::OnScroll(const engine::PointerEventInfo&) {
  Handle(PlayTiming::OnScroll);
}

}  // namespace util
