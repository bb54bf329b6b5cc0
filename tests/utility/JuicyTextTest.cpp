/*
 * Steps a label's pops (scale and opacity) and its number counts through frames of chosen length,
 * checking text, scale and alpha on the way. Pops and counts are separate routines with a handle
 * each; starting one replaces the running one of its kind, and a count triggers pops as its shown
 * number changes. The first step runs inside the starting call. The last looping frame may carry
 * progress past 1 before the final values are set, and several expected numbers depend on it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/JuicyText.h"

namespace util {
namespace {

class JuicyTextTest : public ::testing::Test {
 protected:
  // The label gets a parent so that tests can aim the scaling at it. The shadow's alpha of 0.5
  // differs from the text's 1, which shows that each returns to its own value.
  JuicyTextTest() {
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.AddComponent<engine::RectTransform>();
    engine::SceneObject& object = engine::SceneObject::Create("Label");
    object.AddComponent<engine::RectTransform>().SetParent(&holder.transform(), false);
    text = &object.AddComponent<engine::Text>();
    text->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    shadow = &object.AddComponent<engine::Shadow>();
    shadow->SetEffectColor({0.1f, 0.1f, 0.1f, 0.5f});
    label = &object.AddComponent<JuicyText>();
    label->startScale = {3.0f, 3.0f, 3.0f};
    label->animationEaseType = EaseStyle::Linear;
  }

  // Frames of `seconds` each; returns the text after each one.
  std::vector<std::string> Frames(std::vector<float> seconds) {
    std::vector<std::string> shown;
    for (const float dt : seconds) {
      w.world.Step(dt);
      shown.push_back(text->text());
    }
    return shown;
  }
  float Scale() const { return label->transform().localScale().x; }

  ServiceWorld w;
  engine::Text* text = nullptr;
  engine::Shadow* shadow = nullptr;
  JuicyText* label = nullptr;
};

TEST_F(JuicyTextTest, APopSetsTheTextAtOnceThenEasesScaleAndOpacityToNormal) {
  auto& effect = label->sceneObject().AddComponent<engine::ParticleEffect>();
  effect.Stop();  // it plays when enabled; the pop must start it again
  label->_particleToPlay = &effect;
  label->SetTextAnimation("Go", {3.0f, 3.0f, 3.0f}, 0.5f, EaseStyle::QuadEaseIn);
  EXPECT_EQ(text->text(), "Go");
  EXPECT_TRUE(label->_particleToPlay->isPlaying());
  EXPECT_FLOAT_EQ(Scale(), 3.0f);
  EXPECT_FLOAT_EQ(text->color().a, 0.0f);
  EXPECT_FLOAT_EQ(text->color().b, 0.6f);
  EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.0f);

  Frames({0.1f});  // progress 0.2, eased 0.04
  // 3 + (1 - 3) * 0.04 = 2.92. The shadow's alpha uses the uneased progress instead: 0.5 * 0.2 =
  // 0.1.
  EXPECT_NEAR(Scale(), 2.92f, 1e-5f);
  EXPECT_NEAR(text->color().a, 0.04f, 1e-5f);
  EXPECT_NEAR(shadow->effectColor().a, 0.1f, 1e-5f) << "the shadow follows the raw progress";
  EXPECT_FLOAT_EQ(shadow->effectColor().r, 0.1f);

  // This makes 0.6 s in all, past the 0.5 s duration, so the routine gets a frame in which to set
  // the final values.
  Frames({0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
  EXPECT_FALSE(label->currentTextRoutine.running());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(text->color().a, 1.0f);
  EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.5f);
}

TEST_F(JuicyTextTest, WithoutOpacityChangeOnlyTheParentScalesWhenItIsTheTarget) {
  label->isChangeOpacity = false;
  label->scaleTarget = JuicyText::ScaleTarget::Parent;
  label->SetTextAnimation("Go");
  Frames({0.1f});
  EXPECT_FLOAT_EQ(text->color().a, 1.0f);
  EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.5f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // Linear progress of 0.2 gives 3 - 2 * 0.2 = 2.6, applied to the parent while the label stays at
  // 1.
  EXPECT_NEAR(label->transform().parent()->localScale().x, 2.6f, 1e-5f);
}

TEST_F(JuicyTextTest, ASecondPopReplacesTheRunningOne) {
  const engine::RoutineHandle first = label->SetTextAnimation("One");
  Frames({0.1f});
  const engine::RoutineHandle second = label->SetTextAnimation("Two");
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(second.running());
  // The replacement has already used the previous frame's 0.1 s, so it stands at 2.6 and not at
  // the start scale of 3.
  EXPECT_NEAR(Scale(), 2.6f, 1e-5f) << "its first step moves on by the last frame's time";
  EXPECT_EQ(Frames({0.1f, 0.1f}), (std::vector<std::string>{"Two", "Two"}));
}

TEST_F(JuicyTextTest, APopOutlivesHidingTheLabelAndEndsQuietlyWhenTheLabelGoes) {
  label->SetTextAnimation("Go");
  // Hiding the label must not stop the pop: it still reaches the normal scale while inactive.
  label->sceneObject().SetActive(false);
  Frames({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  label->sceneObject().SetActive(true);

  const engine::RoutineHandle pop = label->SetTextAnimation("Again");
  const engine::RoutineHandle count = label->SetNumberAnimation(50, 1.0f, "", "", 0.0f);
  engine::DestroyNow(label->sceneObject());
  // The routines are stepped after the label is destroyed, so they must notice that it is gone and
  // end without touching it.
  w.world.Step(0.1f);
  w.world.Step(0.1f);
  EXPECT_FALSE(pop.running());
  EXPECT_FALSE(count.running());
}

TEST_F(JuicyTextTest, ALinearCountOvershootsForOneFrameThenEndsOnTheTarget) {
  label->numberEaseType = EaseStyle::Linear;
  label->SetNumberAnimation(10000, 1.0f, "", "", 0.0f);
  // Elapsed times are 0.25, 0.5, 0.75, 0.98 and 1.05 s. The last is not clamped and shows 10500;
  // the frame after it sets the exact target.
  EXPECT_EQ(Frames({0.25f, 0.25f, 0.25f, 0.23f, 0.07f, 0.1f}),
            (std::vector<std::string>{"2500", "5000", "7500", "9800", "10500", "10000"}));
  EXPECT_FALSE(label->currentNumberRoutine.running());
}

TEST_F(JuicyTextTest, ACountStartsFromTheNumberShownAndPopsOnlyWhenTheFlooredValueChanges) {
  label->numberEaseType = EaseStyle::Linear;
  text->SetText(" 7 ");
  label->SetNumberAnimation(10, 1.0f, "x", "!", 0.5f);
  // 100 frames of 0.025 s cover the 0.5 s delay, the 1 s count and the last pop. Index 18 is 0.475
  // s in, still within the delay.
  const std::vector<std::string> shown = Frames(std::vector<float>(100, 0.025f));
  EXPECT_EQ(shown[18], " 7 ") << "nothing during the delay";
  std::vector<std::string> changes;
  for (const std::string& s : shown) {
    if (changes.empty() || changes.back() != s) changes.push_back(s);
  }
  // The spaces around 7 do not prevent it from being read. Values from 7 up to 8 floor to the
  // starting number, so the text stays untouched, without prefix or suffix, until 8.
  EXPECT_EQ(changes, (std::vector<std::string>{" 7 ", "x8!", "x9!", "x10!"}));

  text->SetText("x10!");
  label->SetNumberAnimation(2, 0.1f, "", "", 0.0f);
  EXPECT_EQ(Frames({0.05f, 0.05f, 0.05f}), (std::vector<std::string>{"1", "2", "2"}))
      << "unreadable text counts from 0";
}

TEST_F(JuicyTextTest, TheLastLoopingFrameScalesPastNormalWhileTheShadowStopsAtItsAlpha) {
  label->SetTextAnimation("Go", {3.0f, 3.0f, 3.0f}, 0.5f, EaseStyle::Linear);
  Frames({0.3f});  // progress 0.6
  EXPECT_NEAR(Scale(), 1.8f, 1e-5f);
  Frames({0.3f});  // progress 1.2: the scale is not clamped, the shadow's alpha is
  // 3 - 2 * 1.2 = 0.6, below the normal scale for this one frame.
  EXPECT_NEAR(Scale(), 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.5f);
  Frames({0.3f});
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(label->currentTextRoutine.running());
}

TEST_F(JuicyTextTest, ASecondCountReplacesTheRunningOne) {
  label->numberEaseType = EaseStyle::Linear;
  const engine::RoutineHandle first = label->SetNumberAnimation(100, 2.0f, "", "", 0.0f);
  Frames({0.1f});
  // 100 * 0.1 / 2 = 5, and the second count starts from this number.
  EXPECT_EQ(text->text(), "5");
  const engine::RoutineHandle second = label->SetNumberAnimation(10, 0.5f, "", "", 0.0f);
  EXPECT_FALSE(first.running());
  const std::vector<std::string> shown = Frames(std::vector<float>(30, 0.1f));
  EXPECT_EQ(shown.back(), "10");
  // Going from 5 to 10 in 0.5 s, a frame of 0.1 s can overshoot to 5 + 5 * 1.2 = 11 at most. The
  // first count, heading for 100, would soon exceed that.
  for (const std::string& s : shown) EXPECT_LE(std::stoi(s), 11) << "the first count went on";
  EXPECT_FALSE(second.running());
}

TEST_F(JuicyTextTest, ADurationTooSmallToDivideByLandsAtOnceWithoutGarbage) {
  constexpr float kTiny = 1e-40f;  // 1 / kTiny is infinite in single precision
  // One frame runs first so that the opening step has a frame time above zero; divided by kTiny it
  // would overflow, and that must not reach the text or the scale.
  Frames({0.1f});
  label->SetNumberAnimation(42, kTiny, "", "", 0.0f);
  EXPECT_EQ(text->text(), "42");
  EXPECT_FALSE(label->currentNumberRoutine.running());
  label->SetTextAnimation("Now", {2.0f, 2.0f, 2.0f}, kTiny, EaseStyle::Linear);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Frames({0.1f});
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(label->currentTextRoutine.running());
}

TEST_F(JuicyTextTest, ACopyMadeDuringAPopLeavesTheOriginalsAnimationsAlone) {
  label->numberEaseType = EaseStyle::Linear;
  const engine::RoutineHandle pop = label->SetTextAnimation("5");
  const engine::RoutineHandle count = label->SetNumberAnimation(10, 1.0f, "", "", 0.0f);
  Frames({0.1f});
  auto& copy = engine::SceneObject::Instantiate(*label, label->transform().parent());
  // Starting an animation stops the one its handle refers to. If the copy shared the original's
  // handles, its own calls below would end the original's pop and count.
  EXPECT_FALSE(copy.currentTextRoutine.running());
  EXPECT_FALSE(copy.currentNumberRoutine.running());
  copy.SetTextAnimation("Copy");
  copy.SetNumberAnimation(3, 1.0f, "", "", 0.0f);
  EXPECT_TRUE(count.running());
  Frames(std::vector<float>(20, 0.1f));  // the count, then its last pop
  EXPECT_EQ(text->text(), "10");
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the original's pop ran to its end";
  EXPECT_FLOAT_EQ(text->color().a, 1.0f);
  // "Copy" is not a number, so this count ran from 0 to 3.
  EXPECT_EQ(copy.GetComponent<engine::Text>()->text(), "3");
}

TEST_F(JuicyTextTest, AZeroDurationJumpsToTheTargetAndNonFiniteTimesAreRefused) {
  label->SetNumberAnimation(42, 0.0f, "", "", 0.0f);
  EXPECT_EQ(text->text(), "42");
  label->SetTextAnimation("Now", {2.0f, 2.0f, 2.0f}, 0.0f, EaseStyle::Linear);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(label->currentTextRoutine.running());

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  for (const float bad : {kNaN, kInfinity}) {
    EXPECT_THROW(label->SetTextAnimation("x", {2.0f, 2.0f, 2.0f}, bad, EaseStyle::Linear),
                 engine::ArgumentError);
    EXPECT_THROW(label->SetNumberAnimation(1, bad, "", "", 0.0f), engine::ArgumentError);
    EXPECT_THROW(label->SetNumberAnimation(1, 1.0f, "", "", bad), engine::ArgumentError);
  }
  // The refused calls throw before they change the text, so "x" never appears.
  EXPECT_EQ(text->text(), "Now");
}

}  // namespace
}  // namespace util
