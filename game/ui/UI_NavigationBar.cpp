/*
 * Switches full pages from a tab bar and animates the selected tab. GoToPage checks the request,
 * leaves the listed overlays, asks for the new page and calls MoveBackground, which records
 * currentIndex and starts the icon and circle tweens. The highlight is not tweened: OnFrameStep
 * moves it towards the tab at currentIndex and sizes the fillers on both sides of it. That sizing
 * uses navWidth, which an observer keeps up to date.
 */
#include "game/ui/UI_NavigationBar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reactive/ValueObservers.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_NavBtn.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/ViewController.h"

namespace game {

namespace {

constexpr float kFillerOverlap = 4.0f;
// The share of the remaining distance the highlight closes in one 60 Hz frame is 1 - kGlideKeep.
constexpr float kGlideKeep = 0.85f;

engine::RectTransform* RectOf(engine::SceneObject* object) {
  return object != nullptr ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

// The part of the way the highlight moves this frame; a frame time that is not a number moves
// it nowhere.
float GlideFactor(float frameTime) {
  // The exponent makes the glide independent of the frame rate: 1/60 s gives 0.15, and 1/30 s
  // gives 1 - 0.85 * 0.85 = 0.2775, the same as two short frames.
  const float factor = 1.0f - std::pow(kGlideKeep, frameTime * 60.0f);
  return std::isnan(factor) ? 0.0f : engine::Mathf::Clamp01(factor);
}

bool IsFinite(const engine::Color& color) {
  return std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) &&
         std::isfinite(color.a);
}

// A width of 0 or more; a width that is not a number is 0.
float Width(float width) {
  return width > 0.0f ? width : 0.0f;
}

}  // namespace

bool UI_NavigationBar::GoToPage(std::int32_t page) {
  if (page < 0 || static_cast<std::size_t>(page) >= navPageNames.size()) return false;
  return GoToPage(page, navPageNames[static_cast<std::size_t>(page)]);
}

bool UI_NavigationBar::GoToPage(std::int32_t page, const std::string& pageName) {
  if (!IsTab(page)) return false;
  if (page == currentIndex) return false;
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) {
    engine::Log::Error("UI_NavigationBar has no view controller", this);
    return false;
  }
  // A request during a page transition is refused, not queued.
  if (views->IsPageTransition()) return false;
  // Tested before the page changes, because MoveBackground throws on the same fault and the page
  // would then have switched without the bar.
  if (const char* fault = SelectionLookFault()) {
    engine::Log::Error(fault, this);
    return false;
  }
  // Leaving overlays and showing a page can run callbacks that destroy the bar; the result is
  // still true, since the page was requested.
  const engine::Ref<UI_NavigationBar> self(*this);
  TransitionUI(pageName);
  if (self) MoveBackground(page, kSelectionTime);
  return true;
}

// All arguments are checked before anything changes, so a throw leaves the selection and the
// running tweens as they were.
void UI_NavigationBar::MoveBackground(std::int32_t index, float time) {
  if (!IsTab(index)) throw engine::ArgumentError("MoveBackground: no tab " + std::to_string(index));
  if (!std::isfinite(time) || time < 0.0f) {
    throw engine::ArgumentError("MoveBackground needs a finite time of 0 or more");
  }
  if (const char* fault = SelectionLookFault()) throw engine::ArgumentError(fault);
  currentIndex = index;
  moveSequence.Kill(false);
  // The show sequence animates the same icons and circles, so both sequences must stop before a
  // new one starts.
  showSequence_.Kill(false);
  moveSequence = engine::Tweens::NewSequence();
  for (std::size_t i = 0; i < NavBtns.size(); ++i) {
    // JoinSelection tints and fades just the selected tab, so the previous one gets its colours
    // back here.
    if (UI_NavBtn* tab = NavBtns[i].get()) tab->RefreshView();
  }
  JoinSelection(moveSequence, index, time);
}

void UI_NavigationBar::Preview(float progress) {
  // Takes effect in the next OnFrameStep, which adds it to the highlight's target x and ignores a
  // sum that is not finite.
  previewAmount = progress;
}

void UI_NavigationBar::TransitionUI(const std::string& page) {
  LeaveListedOverlays();
  vs::ViewControllerBase::FullPageChanger()->SetPage(page).SetWaitPreviousPageFinish(true).Show();
}

void UI_NavigationBar::SetBottom(engine::RectTransform& rt, float bottom) {
  rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void UI_NavigationBar::OnCreated() {
  vs::ViewElementLifeCycle::OnCreated();
  WatchNavWidth();
  for (std::size_t i = 0; i < NavBtns.size(); ++i) {
    // A tab's place in NavBtns becomes its page index, so NavBtns and navPageNames must be in the
    // same order.
    if (UI_NavBtn* tab = NavBtns[i].get()) tab->Init(static_cast<std::int32_t>(i));
  }
}

void UI_NavigationBar::WatchNavWidth() {
  if (engine::RectTransform* root = RectOf(NavBtnRoot.get())) navWidth = root->rect().width;
  engine::ObserveValue(
      *this,
      [this] {
        engine::RectTransform* root = RectOf(NavBtnRoot.get());
        return root != nullptr ? root->rect() : engine::Rect{};
      },
      [this](const engine::Rect& rect) { navWidth = rect.width; });
}

void UI_NavigationBar::OnFrameStep() {
  engine::RectTransform* highlight = navBgCenterRect.get();
  if (highlight == nullptr || !IsTab(currentIndex)) return;
  UI_NavBtn* tab = NavBtns[static_cast<std::size_t>(currentIndex)].get();
  engine::RectTransform* tabRect = tab != nullptr ? tab->rectTransform.get() : nullptr;
  if (tabRect == nullptr) return;
  const float width = highlight->rect().width;
  // The highlight's x is its left edge: a tab at 300 under a highlight 120 wide gives 240.
  navTargetPosition = tabRect->anchoredPosition().x - width * 0.5f;
  float targetX = navTargetPosition + previewAmount;
  if (!std::isfinite(targetX)) targetX = navTargetPosition;
  if (!std::isfinite(targetX)) return;
  MoveHighlight(*highlight, targetX);
  FitFillers(highlight->anchoredPosition().x, width);
}

void UI_NavigationBar::MoveHighlight(engine::RectTransform& highlight, float targetX) {
  const engine::Vector2 current = highlight.anchoredPosition();
  const bool held = engine::Input::Of(engine::World::Get()).anyHeld();
  // While input is held the highlight sits exactly on the target and so follows a preview;
  // otherwise it glides, from 100 towards 200 reaching 115 after 1/60 s.
  float x = targetX;
  if (!held) {
    x = current.x + (targetX - current.x) * GlideFactor(util::GlobalTimer::deltaTime());
  }
  highlight.SetAnchoredPosition({x, current.y});
}

// Each filler reaches 4 units under the highlight. With navWidth 600 and a highlight 120 wide at
// 300, the left one is 304 wide and the right one 600 - 300 - 120 + 4 = 184.
void UI_NavigationBar::FitFillers(float highlightX, float highlightWidth) {
  leftTargetWidth = Width(highlightX + kFillerOverlap);
  rightTargetWidth = Width(navWidth - highlightX - highlightWidth + kFillerOverlap);
  if (engine::RectTransform* left = navBgLRect.get()) {
    left->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, leftTargetWidth);
  }
  if (engine::RectTransform* right = navBgRRect.get()) {
    right->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, rightTargetWidth);
  }
}

void UI_NavigationBar::OnStartShow() {
  vs::ViewElementLifeCycle::OnStartShow();
  if (!IsTab(currentIndex)) return;
  if (const char* fault = SelectionLookFault()) {
    engine::Log::Error(fault, this);
    return;
  }
  // A selection still being animated takes the tweens in, so one kill of moveSequence ends them
  // together; otherwise they get a sequence of their own.
  if (moveSequence.IsPlaying()) {
    JoinSelection(moveSequence, currentIndex, kSelectionTime);
    return;
  }
  showSequence_.Kill(false);
  showSequence_ = engine::Tweens::NewSequence();
  JoinSelection(showSequence_, currentIndex, kSelectionTime);
}

void UI_NavigationBar::LeaveListedOverlays() {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) return;
  // An overlay still showing leaves when its show ends: refused, it would stay over the new page.
  const auto leave = [](const std::string& page) {
    vs::ViewControllerBase::OverlayPageChanger()
        ->SetPage(page)
        .SetWaitPreviousPageFinish(true)
        .Leave();
  };
  // By index, and on copies: a leave may run callbacks that change the lists.
  for (std::size_t i = 0; i < leaveStateIfNavigationChange.size(); ++i) {
    const std::string state = leaveStateIfNavigationChange[i];
    std::string page;
    // The call supplies the name of the page live in this state through `page`, which is what has
    // to leave.
    if (views->IsOverPageStateLive(state, page)) leave(page);
  }
  for (std::size_t i = 0; i < leaveIfNavigationChange.size(); ++i) {
    const std::string page = leaveIfNavigationChange[i];
    if (views->IsOverPageLive(page)) leave(page);
  }
}

// The index must already have passed IsTab, since the look-up after the loop has no range test.
// The tweens are joined, so they all run together over `time`.
void UI_NavigationBar::JoinSelection(engine::Sequence& sequence, std::int32_t index,
                                     float time) const {
  for (std::size_t i = 0; i < NavBtns.size(); ++i) {
    const UI_NavBtn* tab = NavBtns[i].get();
    if (tab == nullptr) continue;
    const bool selected = static_cast<std::int32_t>(i) == index;
    const float y = selected ? NavIconYSelected : NavIconYNormal;
    if (engine::Image* circle = tab->ImageCircle.get()) {
      sequence.Join(engine::Tweens::Scale(circle->transform(), selected ? 1.0f : 0.0f, time));
      sequence.Join(engine::Tweens::MoveAnchoredY(circle->rectTransform(), y, time));
    }
    if (engine::Image* icon = tab->Image.get()) {
      sequence.Join(engine::Tweens::MoveAnchoredY(icon->rectTransform(), y, time));
    }
  }
  const UI_NavBtn* selected = NavBtns[static_cast<std::size_t>(index)].get();
  if (selected == nullptr) return;
  if (engine::Image* icon = selected->Image.get()) {
    sequence.Join(engine::Tweens::ToColor(*icon, IconColorSelected, time));
  }
  if (engine::Text* label = selected->Text.get()) {
    sequence.Join(engine::Tweens::Fade(*label, 0.0f, time));
  }
}

// Returns the message instead of reporting it, so GoToPage and OnStartShow can log it while
// MoveBackground throws it.
const char* UI_NavigationBar::SelectionLookFault() const {
  if (!std::isfinite(NavIconYSelected) || !std::isfinite(NavIconYNormal)) {
    return "UI_NavigationBar needs finite NavIconYSelected and NavIconYNormal";
  }
  if (!IsFinite(IconColorSelected)) return "UI_NavigationBar needs a finite IconColorSelected";
  return nullptr;
}

// A tab needs both a button and a page name: with five buttons and four names, index 4 is no tab.
bool UI_NavigationBar::IsTab(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < NavBtns.size() &&
         static_cast<std::size_t>(index) < navPageNames.size();
}

}  // namespace game
