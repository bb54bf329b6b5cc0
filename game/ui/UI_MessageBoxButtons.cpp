/*
 * Fills the message box with buttons each time it starts to show. OnStartShow picks the row or
 * column container and works from copies of the stored request: each wrapper asks the pool for a
 * button, and a countdown button follows when an auto-close action is set. Both kinds of button
 * get a listener that ends in Press, which runs the action and then closes the box if asked to.
 * btnLinkers lists the buttons handed out for the current show.
 */
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ReferenceLinker.h"
#include "game/ui/UI_MessageBox.h"
#include "utility/PaletteControl.h"
#include "utility/SelectablePalette.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace game {

void UI_MessageBox::OnStartShow() {
  btnLinkers.clear();
  // Must come before AddAutoCloseButton overwrites AutoCloseRoutine, because the handle of an
  // older countdown would be lost there.
  StopCountdown();
  // A pool that content marked as made (isInit set) without making it is made now.
  if (!isInit || !viewElementPool) Init();
  engine::Transform* container = ChooseContainer();
  if (!viewElementPool || container == nullptr) return;
  // Adding a button runs hooks that may destroy the box or its container, so both are held as Refs
  // and tested after each button.
  const engine::Ref<UI_MessageBox> self(this);
  const engine::Ref<engine::Transform> parent(container);
  // The request as it stands now: a hook of a button may call Show again, which replaces the
  // stored request even when the view system refuses that show.
  const std::vector<BtnWrapper> request = btns;
  const std::function<void()> autoClose = OnAutoClose;
  const bool closeOnAny = closeOnAnyBtnClick;
  for (const BtnWrapper& wrapper : request) {
    AddButton(*parent, wrapper, closeOnAny);
    if (!self || !parent) return;
  }
  if (autoClose) AddAutoCloseButton(*parent, autoClose, closeOnAny);
  if (!self) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
    engine::UiLayout::MarkForRebuild(*rect);
  }
}

engine::Transform* UI_MessageBox::ChooseContainer() {
  if (!btnHroizonContainer || !btnVerticalContainer) {
    engine::Log::Error("UI_MessageBox needs both button containers", this);
    return nullptr;
  }
  const bool horizon = layout == BtnLayout::Horizon;
  btnHroizonContainer->sceneObject().SetActive(horizon);
  return horizon ? btnHroizonContainer.get() : btnVerticalContainer.get();
}

ReferenceLinker* UI_MessageBox::RequestButton(engine::Transform& container) {
  vs::ViewElement* element = viewElementPool->Request(container);
  if (element == nullptr) {
    engine::Log::Error("UI_MessageBox could not get a button from its pool", this);
    return nullptr;
  }
  auto* linker = element->GetComponent<ReferenceLinker>();
  if (linker == nullptr) {
    engine::Log::Error("UI_MessageBox's button template has no ReferenceLinker", this);
    return nullptr;
  }
  btnLinkers.emplace_back(linker);
  return linker;
}

void UI_MessageBox::AddButton(engine::Transform& container, const BtnWrapper& wrapper,
                              bool closeOnAny) {
  ReferenceLinker* linker = RequestButton(container);
  if (linker == nullptr) return;
  // Text and button are looked up separately, so a template that lacks one of them still gets the
  // other set up.
  if (auto* text = linker->Get<engine::LocalizedText>("Text")) text->SetLiteralText(wrapper.text);
  if (auto* button = linker->Get<engine::Button>("Button")) {
    button->SetInteractable(wrapper.interactable);
    // The listener captures copies of the action and the flag and calls the static Press, so it
    // needs neither the wrapper nor the box to outlive this call.
    button->onClick().AddListener(
        [action = wrapper.OnClick, closeOnAny] { Press(action, closeOnAny); });
  }
  ApplyPalette(*linker, wrapper.color);
  if (auto* element = linker->GetComponent<vs::ViewElement>()) element->OnShow();
}

void UI_MessageBox::AddAutoCloseButton(engine::Transform& container,
                                       const std::function<void()>& autoClose, bool closeOnAny) {
  ReferenceLinker* linker = RequestButton(container);
  if (linker == nullptr) return;
  // The countdown runs on for many frames after this call, so it gets Refs, which it tests before
  // use.
  const engine::Ref<engine::LocalizedText> text(linker->Get<engine::LocalizedText>("Text"));
  const engine::Ref<engine::Button> button(linker->Get<engine::Button>("Button"));
  if (button) {
    // A pooled button may come back disabled by an earlier request; the countdown's submit
    // must be able to press it.
    button->SetInteractable(true);
    button->onClick().AddListener([action = autoClose, closeOnAny] { Press(action, closeOnAny); });
  }
  // Starts even without a button; the text then still counts down, but nothing is submitted at the
  // end. A timeout submits the button, so it runs the same listener as a press by hand.
  AutoCloseRoutine = StartRoutine(AutoClose(text, button));
  if (auto* element = linker->GetComponent<vs::ViewElement>()) element->OnShow();
}

void UI_MessageBox::Press(const std::function<void()>& action, bool closeOnAny) {
  // A copy: the action may remove this very listener.
  if (action) {
    const std::function<void()> run = action;
    run();
  }
  if (closeOnAny) Close();
}

void UI_MessageBox::ApplyPalette(ReferenceLinker& linker, BtnColor color) const {
  if (btnPalette.empty()) return;
  auto* control = linker.GetComponentInChildren<util::PaletteControl>(true);
  if (control == nullptr) return;
  // The colour's number is the index into btnPalette, and a number past the end falls back to
  // entry 0: with two palettes, colour 1 takes the second and colour 2 the first. Entry 0 exists
  // because an empty list returned above.
  auto index = static_cast<std::size_t>(color);
  if (index >= btnPalette.size()) index = 0;
  control->SetPalette(btnPalette[index].get());
}

}  // namespace game
