#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "game/ui/BtnLayout.h"
#include "game/ui/BtnWrapper.h"
#include "game/ui/IMessageBox.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace engine {
class Button;
class Image;
class LocalizedText;
class Sprite;
class Transform;
}  // namespace engine

namespace util {
class SelectablePalette;
}

namespace game {

class ReferenceLinker;

// The modal question box on the "MessageBox" overlay: a title, a content text, an optional
// picture and pooled buttons (reached by "Text" and "Button" through their ReferenceLinker),
// in a row or a column, with an optional countdown that presses an extra button by itself.
class UI_MessageBox : public engine::Component,
                      public IMessageBox,
                      public vs::IViewElementInjectable,
                      public vs::IViewElementLifeCycle {
 public:
  UI_MessageBox() = default;
  // Copies the settings; the pool and the request start afresh.
  UI_MessageBox(const UI_MessageBox& other);
  UI_MessageBox& operator=(const UI_MessageBox&) = delete;
  ~UI_MessageBox() override;

  engine::Ref<engine::Image> image;
  engine::Ref<vs::ViewElement> btnTemplate;
  engine::Ref<engine::Transform> btnHroizonContainer;
  engine::Ref<engine::Transform> btnVerticalContainer;
  engine::Ref<engine::LocalizedText> titleLocalize;
  engine::Ref<engine::LocalizedText> contentLocalize;
  std::vector<engine::Ref<util::SelectablePalette>> btnPalette;
  std::unique_ptr<vs::ViewElementRequestedPool> viewElementPool;
  bool isInit = false;
  std::vector<BtnWrapper> btns;
  BtnLayout layout = BtnLayout::Horizon;
  bool closeOnAnyBtnClick = true;
  static inline float autoLeaveTime = 5.0f;
  std::function<void()> OnAutoClose;
  std::string autoCloseTextTerm;
  engine::RoutineHandle AutoCloseRoutine;
  std::vector<engine::Ref<ReferenceLinker>> btnLinkers;

  // Shows the registered box with this request and returns the overlay's show routine (empty,
  // with the look-up's error logged, when no box is registered).
  static engine::RoutineHandle Show(const std::string& title, const std::string& content,
                                    std::vector<BtnWrapper> btns,
                                    const engine::Sprite* sprite = nullptr,
                                    BtnLayout layuot = BtnLayout::Horizon,
                                    std::function<void()> OnAutoClose = {},
                                    bool CloseOnAnyBtnClick = true);
  static void Close();

  engine::RoutineHandle ShowMessage(const std::string& title, const std::string& content,
                                    std::vector<BtnWrapper> btns, const engine::Sprite* sprite,
                                    BtnLayout layuot, std::function<void()> OnAutoClose,
                                    bool CloseOnAnyBtnClick) override;
  // The "MessageBox" overlay is live and not leaving.
  bool IsShowing() const override;

  // The title area is active exactly when `title` is not empty; both texts show literally.
  void SetText(const std::string& title, const std::string& content);
  // Makes the button pool, whose recovery removes the press listeners of the "Button".
  void Init();
  // The countdown on `localize`, then a submit of `closeBtn`.
  engine::Enumerator AutoClose(engine::Ref<engine::LocalizedText> localize,
                               engine::Ref<engine::Button> closeBtn);

  // The seconds one countdown step takes off: the global timer's frame time, or the real
  // frame time when that is not a positive finite number, or a 60th of a second.
  static float CountdownStep(float frameTime, float realFrameTime);
  // The countdown's text for `remaining` seconds: its whole part plus one, at least "1".
  static std::string CountdownText(double remaining);

  void OnBeforeShow() override {}
  void OnBeforeLeave() override;
  void OnStartShow() override;
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}

 private:
  void StoreRequest(std::vector<BtnWrapper> request, BtnLayout requestLayout,
                    std::function<void()> autoClose, bool closeOnAny, const engine::Sprite* sprite);
  engine::Transform* ChooseContainer();
  void AddButton(engine::Transform& container, const BtnWrapper& wrapper, bool closeOnAny);
  void AddAutoCloseButton(engine::Transform& container, const std::function<void()>& autoClose,
                          bool closeOnAny);
  // A button from the pool under `container`, its linker listed; nullptr without one.
  ReferenceLinker* RequestButton(engine::Transform& container);
  // Runs `action`, then closes the box when `closeOnAny`.
  static void Press(const std::function<void()>& action, bool closeOnAny);
  void ApplyPalette(ReferenceLinker& linker, BtnColor color) const;
  void StopCountdown();
};

}  // namespace game
