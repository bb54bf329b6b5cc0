/*
 * Drives the tweens of UI components (alpha, colour and anchored position) and checks what happens
 * when the component is destroyed or reacts during the tween. A fade writes a CanvasGroup's alpha,
 * the group notifies the listeners below it, and a listener may then kill the fade that is still
 * in the middle of its write. Stepping, callback tracing and the log come from the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasGroupListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using UiTweensTest = TweenFixture;

TEST_F(UiTweensTest, FadesColoursAndAnchoredMoves) {
  RectTransform& root = test::MakeRect("Panel");
  auto& group = root.sceneObject().AddComponent<CanvasGroup>();
  RectTransform& iconRect = test::MakeRect("Icon", &root);
  auto& image = iconRect.sceneObject().AddComponent<Image>();
  image.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  auto& label = test::MakeRect("Label", &root).sceneObject().AddComponent<Text>();
  label.SetColor(Color(0.0f, 0.0f, 1.0f, 0.5f));
  iconRect.SetAnchoredPosition({10.0f, 20.0f});

  Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear).From(1.0f);
  Tweens::Fade(label, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::ToColor(image, Color(0.0f, 1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Tweens::MoveAnchored(root, {100.0f, -100.0f}, 1.0f).SetEase(Ease::Linear);
  // The icon's position is relative to its parent, so root's own move doesn't show in it: x keeps
  // its 10, and y is halfway from 20 to 60.
  Tweens::MoveAnchoredY(iconRect, 60.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
  EXPECT_EQ(label.color(), Color(0.0f, 0.0f, 1.0f, 0.75f));  // only the alpha moves
  EXPECT_EQ(image.color(), Color(0.5f, 1.0f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(root.anchoredPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(iconRect.anchoredPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(iconRect.anchoredPosition().y, 40.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(label.color().a, 1.0f);
  EXPECT_FLOAT_EQ(root.anchoredPosition().y, -100.0f);
}

TEST_F(UiTweensTest, AGraphicDestroyedMidFadeIsLeftAlone) {
  auto& image = test::MakeRect("Icon").sceneObject().AddComponent<Image>();
  Tween fade = Tweens::Fade(image, 0.0f, 1.0f);
  Frames(1);
  // The fade is already under way here. The four frames that follow pass its full second, so a
  // tween that went on would write to a destroyed image.
  DestroyNow(image);
  Frames(4);
  EXPECT_FALSE(fade.IsActive());
}

// Runs `onChange` when a group alpha above it changes.
class GroupListener : public Component, public ICanvasGroupListener {
 public:
  std::function<void()> onChange;
  void OnCanvasGroupChanged() override {
    // Calling an empty std::function throws, and a notice may come before a test has set one.
    if (onChange) onChange();
  }
};

TEST_F(UiTweensTest, AFadeKilledByTheNoticeOfItsOwnWriteRunsNoMoreCallbacks) {
  struct Case {
    // Whether the listener's Kill also completes the fade. If so, update and complete must be
    // logged once each and not again when the interrupted step resumes.
    bool complete;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {false, {"fade:start"}},
      {true, {"fade:start", "fade:update", "fade:complete"}},
  };
  for (const Case& c : cases) {
    log.clear();
    RectTransform& panel = test::MakeRect("Panel");
    auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
    auto& listener = test::MakeRect("Label", &panel).sceneObject().AddComponent<GroupListener>();
    // Lasts one frame, so the interrupted step would itself have reached the end and run those
    // callbacks.
    Tween fade = Tweens::Fade(group, 0.0f, 0.25f);
    Trace(fade, "fade");
    listener.onChange = [&] { fade.Kill(c.complete); };
    Frames(1);
    EXPECT_EQ(log, c.log) << "complete " << c.complete;
    EXPECT_FALSE(fade.IsActive());
  }
}

}  // namespace
}  // namespace engine
