/*
 * Takes a speech bubble from request to hide. Show writes the request into the registered bubble's
 * fields and asks for its overlay page; OnShow then positions the root and starts two routines,
 * one that fits the body horizontally after a layout pass and one that plays the pop-in. When the
 * page change completes, AutoHide counts down the keep time and calls Hide, which leaves the page,
 * and OnLeave fades the bubble out. There is one set of fields, so a later Show overwrites the
 * values of a bubble still on screen.
 */
#include "game/ui/UI_MessageBubble.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/VerticalMirror.h"
#include "utility/AnchorPresets.h"
#include "utility/GlobalTimer.h"
#include "utility/PivotPresets.h"
#include "utility/RectExtensions.h"
#include "utility/Yielders.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/OverlayPageStatus.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewPage.h"

namespace game {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTriangleY = 9.0f;
constexpr float kBodyY = 32.0f;
constexpr float kEdgeInset = 50.0f;

float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

// A tween length: NaN, infinite and negative ones count as 0.
float Duration(float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// A keep time: NaN and negative ones count as 0; an infinite one stays.
float KeepTime(float seconds) {
  // The comparison is false for NaN, which is how NaN becomes 0 without a test of its own.
  return seconds > 0.0f ? seconds : 0.0f;
}

// Gives nullptr when the component sits on a plain transform, so users of the result test it
// first.
engine::RectTransform* OwnRect(engine::Component& component) {
  return dynamic_cast<engine::RectTransform*>(&component.transform());
}

}  // namespace

void UI_MessageBubble::Show(std::string msg, const engine::RectTransform& target,
                            TriPosition triPosition, float yOffset, float showDuration,
                            float hideDuration, float keepDuration) {
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) {
    engine::Log::Error("UI_MessageBubble needs a view controller to show");
    return;
  }
  UI_MessageBubble* bubble = views->GetInjectionInstance<UI_MessageBubble>();
  if (bubble == nullptr) return;
  if (!bubble->isInit) bubble->Init();
  // The fields have to be filled before the page is requested below, because OnShow and its
  // routines read them from the bubble.
  bubble->showTriPosition = triPosition;
  const float height = FiniteOrZero(target.rect().height);
  // With a target 80 high, Down gives 40 and Up gives -40; OnShow adds this to the root's anchored
  // y.
  bubble->objectOffect = triPosition == TriPosition::Down ? height / 2.0f : -height / 2.0f;
  bubble->extraOffect = FiniteOrZero(yOffset);
  bubble->showPosition = target.position();
  bubble->showDuration = Duration(showDuration);
  bubble->hideDuration = Duration(hideDuration);
  bubble->keepDuration = KeepTime(keepDuration);
  if (engine::Text* text = bubble->messageText.get()) text->SetText(std::move(msg));
  // The page change may complete after the bubble is destroyed, so the callback holds a Ref and
  // tests it.
  const engine::Ref<UI_MessageBubble> shown(bubble);
  vs::ViewControllerBase::OverlayPageChanger()
      ->SetPage(kPageName)
      .SetReplayWhileSamePage(true)
      .OnComplete([shown] {
        if (shown) shown->AutoHide();
      })
      .Show();
}

namespace {

// The bubble's slot already has a leave, waiting for its show to end: a second one would leave
// it twice.
bool LeavePending(const vs::ViewController& views) {
  // A missing page or a missing status counts as no pending leave, so Hide goes on to request one.
  const auto page = views.viewPages.find(UI_MessageBubble::kPageName);
  if (page == views.viewPages.end() || page->second == nullptr) return false;
  const auto status =
      views.FindOverlayPageStatus(vs::ViewControllerBase::GetOverlayStateKey(*page->second));
  return status != nullptr && status->pageChangeRoutine.running();
}

}  // namespace

void UI_MessageBubble::Hide() {
  vs::ViewController* views = vs::ViewController::Instance.get();
  // The keep-time countdown and both listeners from Init can ask for the same hide; a request that
  // finds the page gone or already leaving ends here.
  if (views == nullptr || !views->IsOverPageLive(kPageName) || LeavePending(*views)) {
    engine::Log::Info("uimessagebubble return ");
    return;
  }
  // A bubble whose show is still waiting (for the pool's recovery) leaves when that show ends:
  // refused, it would stay over the new page or the overlay that left.
  vs::ViewControllerBase::OverlayPageChanger()
      ->SetPage(kPageName)
      .SetWaitPreviousPageFinish(true)
      .Leave();
}

// Show runs this once per bubble, guarded by isInit: a second run would add both listeners again
// and overwrite the ids needed to remove the first pair.
void UI_MessageBubble::Init() {
  rectTransform = OwnRect(*this);
  isInit = true;
  vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr) return;
  // Remembered so that OnDestroyed removes the listeners from the controller they were added to.
  subscribed_ = views;
  pageChangeListener_ = views->OnViewPageChange.Add(
      [](vs::ViewControllerBase&, const vs::ViewPageEventArgs&) { Hide(); });
  overlayLeaveListener_ =
      views->OnOverlayPageLeave.Add([](vs::ViewControllerBase&, const vs::ViewPageEventArgs& args) {
        // The bubble's own page is skipped, so its leave does not ask for another hide.
        if (args.currentViewPage != nullptr && args.currentViewPage->name != kPageName) Hide();
      });
}

void UI_MessageBubble::AutoHide() {
  // An older countdown would hide the new message too early, so it is stopped and the keep time
  // starts again in full.
  if (hideRunner.running()) StopRoutine(hideRunner);
  hideRunner = {};
  if (!canHostRoutines()) return;
  // With no keep time the countdown hides at once, inside this call, and the hide's callbacks
  // may destroy the bubble: keep only the handle of a countdown still running on a live bubble.
  const engine::Ref<UI_MessageBubble> self(this);
  engine::RoutineHandle runner = StartRoutine(HideRunner());
  if (self && runner.running()) hideRunner = std::move(runner);
}

void UI_MessageBubble::OnShow(vs::ViewElementCallback /*OnComplete*/) {
  engine::RectTransform* root = rectTransform.get();
  if (root == nullptr) {
    engine::Log::Error("UI_MessageBubble has no rectTransform", this);
    return;
  }
  // Leftovers of the previous show go first; a fade-out still running would pull the new bubble's
  // alpha back to 0.
  StopShowing();
  root->SetPosition(showPosition);
  // The offsets are in the rect's own units, so they are added to the anchored position that
  // results from the world position set above.
  engine::Vector2 anchored = root->anchoredPosition();
  anchored.y += objectOffect + extraOffect;
  root->SetAnchoredPosition(anchored);
  Reset();
  if (!canHostRoutines()) return;
  placement_ = StartRoutine(CalculatePosition(showTriPosition));
  showAnimation_ = StartRoutine(AnimShow());
}

void UI_MessageBubble::OnLeave(vs::ViewElementCallback OnComplete) {
  AnimHide(std::move(OnComplete));
}

void UI_MessageBubble::Reset() {
  if (engine::RectTransform* root = rectTransform.get()) root->SetLocalScale({0, 0, 0});
  if (engine::CanvasGroup* group = alphaGroup.get()) group->SetAlpha(0.0f);
}

void UI_MessageBubble::OnCreated() {
  rectTransform = OwnRect(*this);
}

// The listeners capture nothing and would go on calling Hide after the bubble is gone, so they are
// removed by their ids.
void UI_MessageBubble::OnDestroyed() {
  showSequence_.Kill();
  hideFade_.Kill();
  if (vs::ViewController* views = subscribed_.get()) {
    views->OnViewPageChange.Remove(pageChangeListener_);
    views->OnOverlayPageLeave.Remove(overlayLeaveListener_);
  }
}

engine::Enumerator UI_MessageBubble::CalculatePosition(TriPosition triPosition) {
  const engine::Ref<UI_MessageBubble> self(this);
  // The new text changes the body's size, and Place needs the final width, so the layout is marked
  // and the placement waits one frame and then for the end of that frame. The bubble may be
  // destroyed meanwhile, hence the test of self.
  if (engine::RectTransform* root = rectTransform.get()) engine::UiLayout::MarkForRebuild(*root);
  co_yield nullptr;
  co_yield *util::Yielders::EndOfFrame();
  if (self) self->Place(triPosition);
}

// Moves the body to the screen's centre in x, anchors it to the edge that suits the triangle's
// side, then derives the final x from where that left it. The missing-part check comes before any
// change, so a failed call leaves the scale as it was.
void UI_MessageBubble::Place(TriPosition triPosition) {
  engine::RectTransform* root = rectTransform.get();
  engine::RectTransform* body = bubbleObject.get();
  engine::RectTransform* tri = triObject.get();
  if (root == nullptr || body == nullptr || tri == nullptr) {
    engine::Log::Error("UI_MessageBubble is missing its root, body or triangle", this);
    return;
  }
  // World offsets are measured at full size: the pop-in scale must not stretch them.
  const engine::Vector3 animatedScale = root->localScale();
  root->SetLocalScale({1, 1, 1});
  util::RectExtensions::SetAnchor(*body, util::AnchorPresets::MiddleCenter);
  util::RectExtensions::SetPivot(*body, util::PivotPresets::MiddleCenter);
  const engine::Vector2 screenCentre{engine::Screen::width() / 2.0f,
                                     engine::Screen::height() / 2.0f};
  engine::Vector3 centre;
  if (!engine::UiSpace::ScreenPointToWorldPointInRectangle(*tri, screenCentre, centre)) {
    // With no projected point the body's own x is used, which makes the move below change nothing.
    centre = body->position();
  }
  const bool up = triPosition == TriPosition::Up;
  if (engine::VerticalMirror* mirror = flippable.get()) mirror->SetEnabled(!up);
  // The triangle and the body take opposite signs: Up puts them at 9 and -32, Down at -9 and 32.
  tri->SetAnchoredPosition({0.0f, up ? kTriangleY : -kTriangleY});
  const engine::Vector3 bodyAt = body->position();
  body->SetPosition({centre.x, bodyAt.y, bodyAt.z});
  util::RectExtensions::SetAnchor(
      *body, up ? util::AnchorPresets::TopCenter : util::AnchorPresets::BottonCenter);
  util::RectExtensions::SetPivot(
      *body, up ? util::PivotPresets::TopCenter : util::PivotPresets::BottomCenter);
  const float p = body->anchoredPosition().x;
  const float half = body->rect().width / 2.0f;
  // With a body 400 wide, half is 200: p = 260 gives x = 150, p = -260 gives -150, and anything
  // from -200 to 200 keeps 0. At 150 the body spans -50 to 350 around its anchor, so the anchor
  // stays 50 inside the near edge.
  float x = 0.0f;
  if (p > half) {
    x = half - kEdgeInset;
  } else if (p < -half) {
    x = kEdgeInset - half;
  }
  body->SetAnchoredPosition({x, up ? -kBodyY : kBodyY});
  // The pop-in may be under way by now, so it gets back the scale it had reached.
  root->SetLocalScale(animatedScale);
}

engine::Enumerator UI_MessageBubble::AnimShow() {
  engine::RectTransform* root = rectTransform.get();
  if (root == nullptr) co_return;
  showSequence_ = engine::Tweens::NewSequence();
  // Scale and fade are joined, so they run side by side; the OutBack ease takes the scale past 1
  // before it settles there.
  showSequence_.Join(engine::Tweens::Scale(*root, engine::Vector3{1, 1, 1}, showDuration)
                         .From(engine::Vector3{0, 0, 0})
                         .SetEase(engine::Ease::OutBack)
                         .SetOvershoot(kBackOvershoot));
  if (engine::CanvasGroup* group = alphaGroup.get()) {
    showSequence_.Join(engine::Tweens::Fade(*group, 1.0f, showDuration));
  }
  co_yield showSequence_.WaitForCompletion();
}

engine::Enumerator UI_MessageBubble::HideRunner() {
  const engine::Ref<UI_MessageBubble> self(this);
  // Works on a copy, so a changed keepDuration counts only from the next countdown. An infinite
  // time stays infinite after each subtraction, so that loop runs until AutoHide or the bubble's
  // end stops it.
  float remaining = keepDuration;
  while (remaining > 0.0f) {
    remaining -= util::GlobalTimer::deltaTime();
    co_yield nullptr;
  }
  Hide();
  // Hide can run callbacks that destroy the bubble, so the handle is cleared only on a live one.
  if (self) self->hideRunner = {};
}

void UI_MessageBubble::AnimHide(vs::ViewElementCallback OnComplete) {
  // The show sequence fades the same group towards 1 and would work against the fade to 0.
  showSequence_.Kill();
  hideFade_.Kill();
  engine::CanvasGroup* group = alphaGroup.get();
  if (group == nullptr) {
    // There is nothing to fade, so the leave is reported as finished at once.
    OnComplete.Invoke();
    return;
  }
  hideFade_ =
      engine::Tweens::Fade(*group, 0.0f, hideDuration).OnComplete([done = std::move(OnComplete)] {
        done.Invoke();
      });
}

void UI_MessageBubble::StopShowing() {
  // The routines and the tweens are held in separate members, so each is ended by itself.
  if (placement_.running()) StopRoutine(placement_);
  if (showAnimation_.running()) StopRoutine(showAnimation_);
  showSequence_.Kill();
  hideFade_.Kill();
}

}  // namespace game
