/*
 * Connects one tab to the navigation bar: a press reaches OnClick through the listener added in
 * Init, the registered bar gets the stored index, and each show puts the icon and label back to
 * activeColor.
 */
#include "game/ui/UI_NavBtn.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_NavigationBar.h"
#include "viewsystem/ViewController.h"

namespace game {

void UI_NavBtn::Init(std::int32_t index) {
  Index = index;
  // Button may have been reassigned since the last call, so the listener is removed from the
  // button that received it, kept in listenedButton_.
  if (engine::Button* old = listenedButton_.get()) old->onClick().RemoveListener(listener_);
  listenedButton_ = Button;
  engine::Button* button = Button.get();
  if (button == nullptr) {
    engine::Log::Warning("UI_NavBtn has no button", this);
    return;
  }
  listener_ = button->onClick().AddListener([self = engine::Ref<UI_NavBtn>(*this)] {
    if (UI_NavBtn* tab = self.get()) tab->OnClick();
  });
}

void UI_NavBtn::OnClick() {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) {
    engine::Log::Error("UI_NavBtn pressed without a view controller", this);
    return;
  }
  if (UI_NavigationBar* bar = views->GetInjectionInstance<UI_NavigationBar>()) {
    bar->GoToPage(Index);
  }
}

void UI_NavBtn::RefreshView() {
  if (engine::Image* icon = Image.get()) icon->SetColor(activeColor);
  if (engine::Text* label = Text.get()) label->SetColor(activeColor);
}

void UI_NavBtn::OnStartShow() {
  vs::ViewElementLifeCycle::OnStartShow();
  RefreshView();
}

}  // namespace game
