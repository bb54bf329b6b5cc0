#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/ICanvasGroupListener.h"
#include "engine/ui/UiEventListeners.h"
#include "utility/PlayerModule.h"

namespace engine {
class CanvasGroup;
class Selectable;
}  // namespace engine

namespace util {

// Requests a sound effect when its control is enabled, disabled, entered, left, pressed,
// released or scrolled, from the first entry of its table that answers the event. The request
// goes to OnPlaySfx; nothing plays before the component has started, nor while the control or
// the groups above it are not interactable.
class SimpleSFXPlayer : public engine::Component,
                        public engine::ICanvasGroupListener,
                        public engine::IPointerEnterListener,
                        public engine::IPointerExitListener,
                        public engine::IPointerDownListener,
                        public engine::IPointerUpListener,
                        public engine::IScrollListener {
 public:
  // Raised with the clip of the entry that answered an event.
  static inline engine::EventList<engine::Ref<engine::AudioClip>> OnPlaySfx;

  // The groups above allow it, its own flag is set and, with a selectable control on the same
  // object, that control's own flag is set.
  virtual bool IsInteractable() const;
  void Play();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;
  void OnCanvasGroupChanged() override;
  void OnPointerEnter(const engine::PointerEventInfo& info) override;
  void OnPointerExit(const engine::PointerEventInfo& info) override;
  void OnPointerDown(const engine::PointerEventInfo& info) override;
  void OnPointerUp(const engine::PointerEventInfo& info) override;
  void OnScroll(const engine::PointerEventInfo& info) override;

  bool m_Interactable = true;
  bool m_GroupsAllowInteraction = true;
  std::vector<PlayerModule> playerModules;

 private:
  void Handle(PlayTiming timing);
  bool GroupsAllowInteraction();

  std::vector<engine::CanvasGroup*> m_GroupCache;
  engine::Ref<engine::Selectable> m_SelectableCache;
  // A copy: the table may be replaced before a blocked request is played.
  std::optional<PlayerModule> _currentPlayerModule;
  bool canPlay = false;
};

}  // namespace util
