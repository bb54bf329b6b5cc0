/*
 * Turns a request for a message box into an overlay page. Show finds the box through the view
 * controller, prepares its button pool on first use and stores the texts, buttons and callback in
 * it. Only then does it ask for the page, so whatever runs during the show reads the new request.
 * Leaving hands the pooled buttons back, and their press listeners are stripped on return. Whether
 * the box is showing is asked of the view controller and not tracked here.
 */
#include "game/ui/UI_MessageBox.h"

#include <utility>

#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ReferenceLinker.h"
#include "utility/SelectablePalette.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace game {

namespace {

constexpr const char* kPageName = "MessageBox";

// Every press listener of the returned element's "Button" goes, so none outlives its request.
void RemovePressListeners(vs::ViewElement& element) {
  // An element without a linker, or whose linker finds no "Button", is left as it is.
  auto* linker = element.GetComponent<ReferenceLinker>();
  engine::Button* button = linker != nullptr ? linker->Get<engine::Button>("Button") : nullptr;
  if (button != nullptr) button->onClick().RemoveAllListeners();
}

}  // namespace

// A copy takes over the scene references and settings, but not the pool, isInit, the request's
// buttons and callback, or the countdown handle. The pool has a single owner, so the copy has to
// build its own through Init. A new member is copied only if it is added to this list by hand.
UI_MessageBox::UI_MessageBox(const UI_MessageBox& other)
    : engine::Component(other),
      IMessageBox(other),
      vs::IViewElementInjectable(other),
      vs::IViewElementLifeCycle(other),
      image(other.image),
      btnTemplate(other.btnTemplate),
      btnHroizonContainer(other.btnHroizonContainer),
      btnVerticalContainer(other.btnVerticalContainer),
      titleLocalize(other.titleLocalize),
      contentLocalize(other.contentLocalize),
      btnPalette(other.btnPalette),
      layout(other.layout),
      closeOnAnyBtnClick(other.closeOnAnyBtnClick),
      autoCloseTextTerm(other.autoCloseTextTerm) {}

UI_MessageBox::~UI_MessageBox() = default;

engine::RoutineHandle UI_MessageBox::Show(const std::string& title, const std::string& content,
                                          std::vector<BtnWrapper> btns,
                                          const engine::Sprite* sprite, BtnLayout layuot,
                                          std::function<void()> OnAutoClose,
                                          bool CloseOnAnyBtnClick) {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) {
    engine::Log::Error("UI_MessageBox.Show needs a view controller; the request is dropped");
    return {};
  }
  UI_MessageBox* box = views->GetInjectionInstance<UI_MessageBox>();
  if (box == nullptr) return {};
  if (!box->isInit) box->Init();
  box->SetText(title, content);
  box->StoreRequest(std::move(btns), layuot, std::move(OnAutoClose), CloseOnAnyBtnClick, sprite);
  return views->ShowOverlayViewPage(kPageName, true, {}, {}, {}, false);
}

void UI_MessageBox::Close() {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) return;
  views->LeaveOverlayViewPage(kPageName, 0.4f, {}, false, false, false);
}

engine::RoutineHandle UI_MessageBox::ShowMessage(const std::string& title,
                                                 const std::string& content,
                                                 std::vector<BtnWrapper> btns,
                                                 const engine::Sprite* sprite, BtnLayout layuot,
                                                 std::function<void()> OnAutoClose,
                                                 bool CloseOnAnyBtnClick) {
  return Show(title, content, std::move(btns), sprite, layuot, std::move(OnAutoClose),
              CloseOnAnyBtnClick);
}

bool UI_MessageBox::IsShowing() const {
  const vs::ViewController* views = vs::ViewController::Instance.get();
  return views != nullptr && views->IsOverPageLive(kPageName);
}

void UI_MessageBox::SetText(const std::string& title, const std::string& content) {
  if (!titleLocalize || !contentLocalize) {
    engine::Log::Error("UI_MessageBox needs its title and content texts", this);
    return;
  }
  // The title's parent is switched, not the title itself, so the whole title area goes with it: an
  // empty title hides the area, and "Paused" brings it back.
  if (engine::Transform* area = titleLocalize->transform().parent()) {
    area->sceneObject().SetActive(!title.empty());
  }
  titleLocalize->SetLiteralText(title);
  contentLocalize->SetLiteralText(content);
}

void UI_MessageBox::Init() {
  if (!btnTemplate) {
    engine::Log::Error("UI_MessageBox has no button template", this);
    return;
  }
  viewElementPool =
      std::make_unique<vs::ViewElementRequestedPool>(*btnTemplate, RemovePressListeners);
  // Reached only once the pool exists. After a missing template isInit stays false, and the next
  // Show calls Init again.
  isInit = true;
}

void UI_MessageBox::StoreRequest(std::vector<BtnWrapper> request, BtnLayout requestLayout,
                                 std::function<void()> autoClose, bool closeOnAny,
                                 const engine::Sprite* sprite) {
  btns = std::move(request);
  layout = requestLayout;
  closeOnAnyBtnClick = closeOnAny;
  OnAutoClose = std::move(autoClose);
  // The picture comes last, so a box without an image has already stored its buttons, layout and
  // callback.
  if (!image) return;
  image->sceneObject().SetActive(sprite != nullptr);
  // A null sprite hides the picture and also replaces the last request's sprite. Ref holds a
  // non-const Sprite, hence the cast.
  image->SetSprite(engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(sprite)));
}

void UI_MessageBox::OnBeforeLeave() {
  // The pool is null until Init has succeeded.
  if (viewElementPool) viewElementPool->RecoveryAll(false);
}

void UI_MessageBox::StopCountdown() {
  StopRoutine(AutoCloseRoutine);
  // The handle is emptied so that a later call does not name the routine already stopped.
  AutoCloseRoutine = {};
}

}  // namespace game
