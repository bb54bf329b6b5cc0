/*
 * Drives an Animator with clips and controllers built in code, and checks poses, state names,
 * normalised times and warnings after exact numbers of frames. The fixture owns the World; its
 * helpers put clips and a controller into the world's assets and attach an animator, which binds
 * the clips' paths to objects at once. Stepping the world then advances time, takes transitions
 * and writes the curves. Some tests interfere while that runs: hooks and listeners destroy the
 * animator, swap its controller or edit its clip in the middle of a write. The last two tests
 * check what controllers and clips refuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasGroupListener.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestObjects.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so times add up exactly

// A runner with a body and an arm, an animator on the root, and clips made in code.
class AnimatorTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, not in the order of this list, so
  // `world` already exists when the first object is created. Keep it declared above the three
  // references.
  AnimatorTest()
      : root(SceneObject::Create("Runner")),
        body(root.AddChild(std::make_unique<SceneObject>("Body"))),
        arm(body.AddChild(std::make_unique<SceneObject>("Arm"))) {}

  // The world's assets take over the clip, and the returned reference is to the stored one, so a
  // test can edit or remove it while an animator plays it.
  AnimationClip& Clip(const std::string& name, float length, bool loop,
                      std::vector<ClipChannel> channels) {
    auto clip = MakeObject<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetLoop(loop);
    clip->SetChannels(std::move(channels));
    return static_cast<AnimationClip&>(world.assets().Add(name, std::move(clip)));
  }

  // One layer of the given states; parameters Jump (trigger), Out (trigger), Happy (bool).
  Animator& Machine(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                    std::string defaultState = "", SceneObject* host = nullptr) {
    // With an empty `defaultState` the first state in the list is the one entered.
    auto controller = MakeObject<AnimatorController>();
    controller->SetParameters({{"Jump", AnimatorParameterType::Trigger, false},
                               {"Out", AnimatorParameterType::Trigger, false},
                               {"Happy", AnimatorParameterType::Bool, false}});
    controller->SetLayers(
        {{"Base", std::move(states), std::move(defaultState), std::move(transitions)}});
    auto& asset = world.assets().Add("Controller", std::move(controller));
    Animator& animator = (host != nullptr ? *host : root).AddComponent<Animator>();
    // Setting the controller binds it right away: clip paths are looked up below the host, and
    // warnings about them are logged before any frame runs. The objects a clip needs must
    // therefore exist before this call.
    animator.SetController(Ref<AnimatorController>(static_cast<AnimatorController*>(&asset)));
    return animator;
  }

  // Runs frames until `seconds` more have passed.
  void Run(float seconds) {
    // The frame count rounds up: 0.25 gives two frames, while 0.3 would give three. Since 0.125
    // adds up without rounding error, a multiple of it gets no extra frame.
    for (float t = 0.0f; t < seconds; t += kFrame) world.Step(kFrame);
  }

  float ArmY() const { return arm.transform().localPosition().y; }

  World world;
  SceneObject& root;
  SceneObject& body;
  SceneObject& arm;
};

// A channel with a straight curve, `from` at time 0 and `to` at `length`. Equal ends make a
// constant, as in the jump clip that holds the arm at 5.
ClipChannel Line(std::string path, ClipProperty property, float from, float to, float length) {
  return {std::move(path), property, Curve::Linear(0.0f, from, length, to)};
}

TEST_F(AnimatorTest, ClipValuesOnAChildFollowTheCurvesAtKnownTimes) {
  arm.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
  AnimationClip& wave = Clip("Wave", 1.0f, false,
                             {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 2.0f, 1.0f),
                              Line("Body/Arm", ClipProperty::LocalEulerZ, 0.0f, 80.0f, 1.0f),
                              Line("Body", ClipProperty::LocalScaleX, 1.0f, 3.0f, 1.0f)});
  Machine({{"Wave", Ref<AnimationClip>(wave), 1.0f}}, {});
  struct Case {
    float runFor;
    float armY;
  };
  // The times add up to 0.25, 0.5, 1 and 2 s. The arm's curve gives twice the time, so 0.5, 1 and
  // 2, and the last second leaves it at 2. The first frame already moves the clip forward; it is
  // not spent on entering the default state.
  for (const Case& c : {Case{0.25f, 0.5f}, Case{0.25f, 1.0f}, Case{0.5f, 2.0f}, Case{1.0f, 2.0f}}) {
    Run(c.runFor);
    EXPECT_FLOAT_EQ(ArmY(), c.armY) << "clamped at the end of a clip that does not loop";
  }
  EXPECT_NEAR(arm.transform().localEulerAngles().z, 80.0f, 1e-3f);
  EXPECT_FLOAT_EQ(body.transform().localScale().x, 3.0f);
  EXPECT_EQ(arm.transform().localPosition().x, 3.0f) << "axes the clip leaves alone stay";
  EXPECT_EQ(body.transform().localScale().y, 1.0f);
}

TEST_F(AnimatorTest, LoopingClipsWrapAndTheNormalisedTimeCountsLoops) {
  AnimationClip& run =
      Clip("Run", 0.5f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 0.5f)});
  Animator& animator = Machine({{"Running", Ref<AnimationClip>(run), 1.0f}}, {});
  struct Case {
    float runFor;
    float armY;
    float normalized;
  };
  // On a 0.5 s clip the running totals of 0.25, 0.625 and 1.125 s are 0.5, 1.25 and 2.25 loops.
  // The whole part counts finished loops and the fraction picks the place on the curve, so the
  // last two cases give the same arm height.
  for (const Case& c :
       {Case{0.25f, 0.5f, 0.5f}, Case{0.375f, 0.25f, 1.25f}, Case{0.5f, 0.25f, 2.25f}}) {
    Run(c.runFor);
    EXPECT_FLOAT_EQ(ArmY(), c.armY);
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), c.normalized);
  }
  animator.SetSpeed(2.0f);
  // One frame at double speed adds 0.25 s, which is half of the clip: 2.25 + 0.5 = 2.75.
  Run(kFrame);
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 2.75f) << "speed scales the clip's time";
}

TEST_F(AnimatorTest, ATriggerMovesToItsStateOnceAndIsUsedUp) {
  AnimationClip& run = Clip("Run", 1.0f, true, {});
  AnimationClip& jump =
      Clip("Jump", 1.0f, false, {Line("Body/Arm", ClipProperty::LocalPositionY, 5.0f, 5.0f, 1.0f)});
  // The last two values of a transition say whether it waits for an exit time, and that time in
  // clip lengths. With false it goes as soon as its condition holds, whatever the number says.
  Animator& animator = Machine(
      {{"Running", Ref<AnimationClip>(run), 1.0f}, {"Jump", Ref<AnimationClip>(jump), 1.0f}},
      {{"Running", "Jump", {{"Jump", true}}, false, 1.0f}});
  Run(0.25f);
  EXPECT_TRUE(animator.IsInState(0, "Running"));
  animator.SetTrigger("Jump");
  EXPECT_TRUE(animator.IsTriggerSet("Jump"));
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Jump"));
  EXPECT_FALSE(animator.IsTriggerSet("Jump")) << "the transition uses the trigger up";
  EXPECT_EQ(ArmY(), 5.0f) << "the new state's clip shows in the frame it is entered";
  // The frame that takes the transition spends none of its time on the new state; the clock starts
  // at 0 and moves from the next frame on.
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.0f);

  // A reset trigger fires nothing.
  animator.Play("Running");
  animator.SetTrigger("Jump");
  animator.ResetTrigger("Jump");
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Running"));
}

TEST_F(AnimatorTest, ABoolConditionMovesBothWaysAndAnyStateSkipsItself) {
  AnimationClip& idle = Clip("Idle", 1.0f, true, {});
  AnimationClip& dance = Clip("Dance", 1.0f, true, {});
  AnimationClip& out = Clip("Out", 1.0f, false, {});
  Animator& animator = Machine({{"Idle", Ref<AnimationClip>(idle), 1.0f},
                                {"Dance", Ref<AnimationClip>(dance), 1.0f},
                                {"Out", Ref<AnimationClip>(out), 1.0f}},
                               {{"Idle", "Dance", {{"Happy", true}}, false, 1.0f},
                                {"Dance", "Idle", {{"Happy", false}}, false, 1.0f},
                                {"*", "Out", {{"Out", true}}, false, 1.0f}});
  world.Step(kFrame);
  animator.SetBool("Happy", true);
  EXPECT_TRUE(animator.GetBool("Happy"));
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Dance"));
  // The condition from Idle to Dance still holds, but that transition starts from Idle, and the
  // one out of Dance wants Happy to be false. Four frames after the entry the 1 s clip is
  // therefore at 0.5.
  Run(0.5f);
  EXPECT_TRUE(animator.IsInState(0, "Dance")) << "a bool that stays true does not restart";
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.5f);
  animator.SetBool("Happy", false);
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Idle"));

  animator.SetTrigger("Out");
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Out"));
  // Another entry would have put the time back to 0, so 0.25 after two frames shows that the
  // transition from any state was taken once.
  Run(0.25f);
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.25f);
}

TEST_F(AnimatorTest, AClipsEndMovesOnAndCarriesTheTimePastIt) {
  AnimationClip& jump =
      Clip("Jump", 0.5f, false, {Line("Body", ClipProperty::LocalPositionX, 0.0f, 3.0f, 0.5f)});
  AnimationClip& run =
      Clip("Run", 1.0f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  // There are no conditions, only an exit time of 1, so the transition waits for one full length
  // of the jump clip.
  Animator& animator = Machine(
      {{"Jump", Ref<AnimationClip>(jump), 1.0f}, {"Running", Ref<AnimationClip>(run), 1.0f}},
      {{"Jump", "Running", {}, true, 1.0f}}, "Jump");
  // Three frames stop at 0.375 s, one short of the end. The fourth lands on 0.5 exactly, which
  // leaves nothing to carry over.
  Run(0.375f);
  EXPECT_TRUE(animator.IsInState(0, "Jump"));
  world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Running")) << "at the exit time, 0.5 s";
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 3.0f)
      << "the jump's last pose stays where the run does not reach";
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.0f);
  world.Step(0.25f);
  EXPECT_TRUE(animator.IsInState(0, "Running"));
  EXPECT_FLOAT_EQ(ArmY(), 0.25f);

  // A long frame past the exit carries its remainder into the next state.
  animator.Play("Jump");
  world.Step(0.25f);
  // 0.25 + 0.3125 = 0.5625 s is 0.0625 s past the end of the jump. That surplus goes to the run,
  // and as its clip lasts 1 s the normalised time is 0.0625 too.
  world.Step(0.3125f);
  EXPECT_TRUE(animator.IsInState(0, "Running"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.0625f);
}

TEST_F(AnimatorTest, ParametersStatesAndClipsAreListed) {
  AnimationClip& in = Clip("Panel_In", 0.5f, false, {});
  AnimationClip& out = Clip("Panel_Out", 0.75f, false, {});
  Animator& animator = Machine({{"In", Ref<AnimationClip>(in), 1.0f},
                                {"Out", Ref<AnimationClip>(out), 1.0f},
                                {"Again", Ref<AnimationClip>(in), 1.0f},
                                {"Empty", nullptr, 1.0f}},
                               {});
  std::vector<std::string> names;
  for (const AnimatorParameter& parameter : animator.parameters()) names.push_back(parameter.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Jump", "Out", "Happy"}));
  EXPECT_TRUE(animator.HasParameter("Happy"));
  EXPECT_FALSE(animator.HasParameter("IsLoop"));

  // The clips come in the order in which the states first use them; "Again" shares its clip with
  // "In" and adds nothing.
  const std::vector<AnimationClip*> clips = animator.animationClips();
  ASSERT_EQ(clips.size(), 2u) << "each clip once, states without one skipped";
  EXPECT_EQ(clips[0]->name(), "Panel_In");
  EXPECT_EQ(clips[0]->length(), 0.5f);
  EXPECT_EQ(clips[1]->name(), "Panel_Out");
  EXPECT_EQ(clips[1]->length(), 0.75f);

  EXPECT_TRUE(animator.HasState(0, "Out"));
  EXPECT_FALSE(animator.HasState(0, "Disable"));
  EXPECT_FALSE(animator.HasState(1, "Out")) << "there is no layer 1";
  EXPECT_FALSE(animator.HasState(-1, "Out"));
}

TEST_F(AnimatorTest, LayersPlayTheirOwnStatesAndLaterLayersWriteOverEarlierOnes) {
  AnimationClip& run = Clip("Run", 1.0f, true,
                            {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f),
                             Line("Body", ClipProperty::LocalPositionX, 0.0f, 1.0f, 1.0f)});
  AnimationClip& wave =
      Clip("Wave", 1.0f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 5.0f, 5.0f, 1.0f)});
  auto controller = MakeObject<AnimatorController>();
  // Neither layer names a default, so each starts in its first state. Idle has no clip, which
  // leaves the arm to the legs layer until Wave is played.
  controller->SetLayers(
      {{"Legs", {{"Running", Ref<AnimationClip>(run), 1.0f}}, "", {}},
       {"Arms", {{"Idle", nullptr, 1.0f}, {"Wave", Ref<AnimationClip>(wave), 1.0f}}, "", {}}});
  auto& asset = static_cast<AnimatorController&>(world.assets().Add("Two", std::move(controller)));
  Animator& animator = root.AddComponent<Animator>();
  animator.SetController(Ref<AnimatorController>(asset));
  EXPECT_EQ(animator.layerCount(), 2);
  EXPECT_TRUE(animator.HasState(1, "Wave"));
  EXPECT_FALSE(animator.HasState(0, "Wave"));
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(ArmY(), 0.25f);
  animator.Play("Wave");  // found on the second layer
  world.Step(0.25f);
  // Playing a state on the second layer does not disturb the first. After 0.5 s the run writes 0.5
  // to both the arm and the body, and then the arms layer writes 5 over the arm.
  EXPECT_EQ(animator.GetCurrentStateName(0), "Running");
  EXPECT_EQ(animator.GetCurrentStateName(1), "Wave");
  EXPECT_EQ(ArmY(), 5.0f) << "the arms layer wins the arm";
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 0.5f) << "the legs layer keeps the rest";
}

TEST_F(AnimatorTest, AnInstantiatedCopyAnimatesItsOwnChildren) {
  AnimationClip& run =
      Clip("Run", 1.0f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  Machine({{"Running", Ref<AnimationClip>(run), 1.0f}}, {});
  world.Step(0.25f);
  // The copy is taken 0.25 s into the run, yet its animator starts at time 0 and looks up its
  // paths below the copy. If both animators drove the same arm, the two heights below could not
  // differ.
  SceneObject& copy = SceneObject::Instantiate(root);
  Transform& copyArm = *copy.transform().Find("Body/Arm");
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(copyArm.localPosition().y, 0.125f) << "the copy starts from its default";
  EXPECT_FLOAT_EQ(ArmY(), 0.375f) << "the original goes on";
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
  AnimationClip& idle = Clip("Idle", 1.0f, true, {});
  Animator& animator = Machine({{"Idle", Ref<AnimationClip>(idle), 1.0f}}, {});
  world.Step(kFrame);
  // The capture starts after the setup, so the exact list below holds the warnings of these six
  // calls, in call order.
  LogCapture log;
  animator.Play("Fly");
  animator.Play("Idle", 3);
  animator.SetBool("Speedy", true);
  animator.SetTrigger("Happy");
  animator.SetBool("Jump", true);
  animator.ResetTrigger("Nope");
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Animator has no state 'Fly'",
                                      "Animator has no state 'Idle' on layer 3",
                                      "Animator has no parameter 'Speedy'",
                                      "Animator parameter 'Happy' is a bool, not a trigger",
                                      "Animator parameter 'Jump' is a trigger, not a bool",
                                      "Animator has no parameter 'Nope'"}));
  EXPECT_TRUE(animator.IsInState(0, "Idle"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.125f) << "the state kept its time";
  EXPECT_FALSE(animator.GetBool("Happy"));
  EXPECT_FALSE(animator.IsTriggerSet("Jump"));

  Animator& bare = SceneObject::Create("Bare").AddComponent<Animator>();
  bare.Play("Idle");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator cannot play 'Idle': it has no controller"));
}

TEST_F(AnimatorTest, ReenablingStartsTheDefaultStateUnlessOneWasPlayedMeanwhile) {
  AnimationClip& idle = Clip("Idle", 1.0f, true, {});
  AnimationClip& dance = Clip("Dance", 1.0f, true, {});
  Animator& animator = Machine(
      {{"Idle", Ref<AnimationClip>(idle), 1.0f}, {"Dance", Ref<AnimationClip>(dance), 1.0f}}, {});
  animator.Play("Dance");
  world.Step(kFrame);
  // Switching the object off forgets the state that was playing, here Dance. Switching it on
  // enters the default state at once, without a frame in between.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(animator.IsInState(0, "Idle"));
  root.SetActive(false);
  // A Play on an inactive animator is kept for the next time it is switched on, together with its
  // start at half the clip. The frame after that adds 0.125 and gives 0.625.
  animator.Play("Dance", 0, 0.5f);
  root.SetActive(true);
  EXPECT_TRUE(animator.IsInState(0, "Dance"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.5f);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.625f);
}

// Runs `action` from its OnEnabled or OnDisabled hook.
class HookAction : public Component {
 public:
  std::function<void()> onEnabled;
  std::function<void()> onDisabled;
  void OnEnabled() override {
    // Calling an empty std::function throws, and a test sets just the hook it needs.
    if (onEnabled) onEnabled();
  }
  void OnDisabled() override {
    if (onDisabled) onDisabled();
  }
};

TEST_F(AnimatorTest, AClipSwitchingAnObjectWhoseHookDestroysTheAnimatorStopsSafely) {
  HookAction& hook = arm.AddComponent<HookAction>();
  AnimationClip& blink =
      Clip("Blink", 1.0f, false,
           {{"Body/Arm", ClipProperty::Active, Curve({{0.0f, 0.0f, 0, 0, KeyMode::Constant}})},
            Line("Body", ClipProperty::LocalPositionX, 0.0f, 1.0f, 1.0f)});
  Animator& animator = Machine({{"Blink", Ref<AnimationClip>(blink), 1.0f}}, {});
  // The Ref turns false once the animator is destroyed. The plain reference `animator` must not be
  // used after that point, so the check goes through this one.
  const Ref<Animator> watched(animator);
  // This runs from inside the animator's own write: the clip switches the arm off, the arm's hook
  // fires, and the animator is gone before the write returns. The write has to notice that and
  // touch nothing of the animator afterwards.
  hook.onDisabled = [&] { DestroyNow(animator); };
  world.Step(kFrame);
  EXPECT_FALSE(arm.activeSelf()) << "the active curve below 0.5 switched the arm off";
  EXPECT_FALSE(watched);
  world.Step(kFrame);  // nothing left to advance, nothing touched
}

TEST_F(AnimatorTest, AClipThatSwitchesOffItsOwnObjectStopsAndResumesFromTheDefault) {
  AnimationClip& vanish =
      Clip("Vanish", 1.0f, false,
           {{"", ClipProperty::Active,
             Curve({{0.0f, 1.0f, 0, 0, KeyMode::Constant}, {0.5f, 0.0f, 0, 0, KeyMode::Constant}})},
            Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  Animator& animator = Machine({{"Vanish", Ref<AnimationClip>(vanish), 1.0f}}, {});
  // Constant keys hold their value until the next key, so the root stays on through 0.375 s and
  // goes off in the frame that reaches 0.5 s. The arm still gets that frame's value.
  Run(0.5f);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FLOAT_EQ(ArmY(), 0.5f) << "poses are written before the active flags";
  Run(0.5f);
  EXPECT_FLOAT_EQ(ArmY(), 0.5f) << "an inactive animator does not advance";
  root.SetActive(true);
  // Playing on from 0.5 s would switch the root off again at once; starting over from 0 lets it
  // stay on.
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.0f);
}

TEST_F(AnimatorTest, AClipEditedWhilePlayingPlaysOnWithItsNewCurvesAndLength) {
  AnimationClip& run =
      Clip("Run", 1.0f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  Animator& animator = Machine({{"Running", Ref<AnimationClip>(run), 1.0f}}, {});
  world.Step(0.25f);
  run.SetChannels({Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 4.0f, 1.0f)});
  run.SetLength(0.5f);
  // The state keeps its time in seconds: 0.25 + 0.125 = 0.375 s. The new curve gives 4 * 0.375 =
  // 1.5 there, and the new length gives 0.375 / 0.5 = 0.75. Had the old fraction been kept, the
  // normalised time would be 0.25 + 0.25 = 0.5.
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(ArmY(), 1.5f);
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(0), 0.75f);
  // The state now refers to a clip that no longer exists. It stays the current state, but the arm
  // keeps the last value written.
  ASSERT_TRUE(world.assets().Remove(run));
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(ArmY(), 1.5f) << "a clip that is gone writes nothing";
  EXPECT_TRUE(animator.IsInState(0, "Running"));
}

TEST_F(AnimatorTest, AControllerEditedBetweenFramesKeepsItsAnimatorsPlaying) {
  AnimationClip& run =
      Clip("Run", 1.0f, true, {Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  Animator& animator = Machine({{"Running", Ref<AnimationClip>(run), 1.0f}}, {});
  world.Step(0.25f);
  AnimatorController& controller = *animator.controller();
  std::vector<AnimatorLayer> layers = controller.layers();
  layers[0].states.push_back({"Idle", nullptr, 1.0f});
  // The layers are replaced as a whole, which makes the animator bind anew. Its clock starts over,
  // so the next frame shows 0.125 and not 0.375.
  controller.SetLayers(std::move(layers));
  world.Step(0.125f);
  EXPECT_TRUE(animator.IsInState(0, "Running")) << "bound again, it enters its default state";
  EXPECT_FLOAT_EQ(ArmY(), 0.125f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(ArmY(), 0.25f);
}

TEST_F(AnimatorTest, ChannelsWhoseTargetIsMissingOrGoneAreSkipped) {
  // In place before the machine is built, because the missing path is reported when the controller
  // is set and not when the clip plays.
  LogCapture log;
  AnimationClip& wave = Clip("Wave", 1.0f, false,
                             {Line("Body/Leg", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f),
                              Line("Body/Arm", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f),
                              Line("Body", ClipProperty::LocalPositionY, 0.0f, 1.0f, 1.0f)});
  Machine({{"Wave", Ref<AnimationClip>(wave), 1.0f}}, {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Clip 'Wave' animates 'Body/Leg', which is not below 'Runner'"));
  // The arm was found when the clip was bound, so its channel now has a target that is gone. The
  // frame must pass over it and still write the body, whose channel comes later. `arm` and ArmY()
  // cannot be used from here on.
  DestroyNow(arm);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.25f);
}

// A UI panel: a drawing layer, a panel with a group alpha, and a label graphic in it.
struct Panel {
  // Each member is built from those declared above it: the panel hangs below the canvas, the group
  // sits on the panel's object and the label hangs below the panel. Reordering the declarations
  // would use a reference before it is bound.
  Panel()
      : canvas(test::MakeCanvas("Canvas")),
        panel(test::MakeRect("Panel", &canvas.rectTransform())),
        group(panel.sceneObject().AddComponent<CanvasGroup>()),
        label(test::MakeGraphic("Label", panel, {0.0f, 0.0f}, {100.0f, 40.0f})) {}

  Canvas& canvas;
  RectTransform& panel;
  CanvasGroup& group;
  Graphic& label;
};

TEST_F(AnimatorTest, UiClipsFadeMoveAndTintAtKnownTimesAndLeaveOnTheOutTrigger) {
  Panel ui;
  // The animator will sit on the panel, so the empty path means the panel itself and "Label" its
  // child.
  AnimationClip& in = Clip("Panel_In", 0.5f, false,
                           {Line("", ClipProperty::GroupAlpha, 0.0f, 1.0f, 0.5f),
                            Line("", ClipProperty::AnchoredPositionY, -100.0f, 0.0f, 0.5f),
                            Line("", ClipProperty::LocalScaleX, 0.5f, 1.0f, 0.5f),
                            Line("Label", ClipProperty::ColorA, 0.0f, 1.0f, 0.5f),
                            Line("Label", ClipProperty::ColorG, 1.0f, 0.0f, 0.5f)});
  AnimationClip& out =
      Clip("Panel_Out", 0.25f, false, {Line("", ClipProperty::GroupAlpha, 1.0f, 0.0f, 0.25f)});
  Animator& animator =
      Machine({{"In", Ref<AnimationClip>(in), 1.0f}, {"Out", Ref<AnimationClip>(out), 1.0f}},
              {{"*", "Out", {{"Out", true}}, false, 1.0f}}, "In", &ui.panel.sceneObject());
  struct Case {
    float runFor;
    float alpha;
    float y;
  };
  // The totals are 0.125, 0.375 and 0.75 s on a 0.5 s clip: a quarter, three quarters, then held
  // at the end. For y that makes -100 + 25 = -75, -100 + 75 = -25 and 0.
  for (const Case& c :
       {Case{0.125f, 0.25f, -75.0f}, Case{0.25f, 0.75f, -25.0f}, Case{0.375f, 1.0f, 0.0f}}) {
    Run(c.runFor);
    EXPECT_FLOAT_EQ(ui.group.alpha(), c.alpha);
    EXPECT_FLOAT_EQ(ui.panel.anchoredPosition().y, c.y);
    EXPECT_FLOAT_EQ(ui.label.color().a, c.alpha) << "the label fades with the same curve";
  }
  EXPECT_FLOAT_EQ(ui.label.color().g, 0.0f);
  EXPECT_FLOAT_EQ(ui.label.color().r, 1.0f) << "channels the clip leaves alone stay";
  EXPECT_FLOAT_EQ(ui.panel.localScale().x, 1.0f);

  animator.ResetTrigger("Out");
  animator.SetTrigger("Out");
  // One frame enters Out at time 0, where its curve still stands at 1. The two frames after it
  // cover the whole 0.25 s of the fade.
  Run(0.125f);
  EXPECT_TRUE(animator.IsInState(0, "Out"));
  EXPECT_FLOAT_EQ(ui.group.alpha(), 1.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(ui.group.alpha(), 0.0f);
}

// Runs `onChange` when a group alpha above it changes.
class GroupListener : public Component, public ICanvasGroupListener {
 public:
  std::function<void()> onChange;
  void OnCanvasGroupChanged() override {
    if (onChange) onChange();
  }
};

TEST_F(AnimatorTest, AGroupAlphaListenerThatDestroysTheAnimatorStopsTheSampleSafely) {
  Panel ui;
  GroupListener& listener = ui.label.sceneObject().AddComponent<GroupListener>();
  // The alpha channel comes first, so the listener hears of it before the label is moved. If the
  // write went on, the label would end at 8 * 0.25 = 2.
  AnimationClip& fade = Clip("Fade", 1.0f, false,
                             {Line("", ClipProperty::GroupAlpha, 0.0f, 1.0f, 1.0f),
                              Line("Label", ClipProperty::AnchoredPositionX, 0.0f, 8.0f, 1.0f)});
  Animator& animator =
      Machine({{"Fade", Ref<AnimationClip>(fade), 1.0f}}, {}, "", &ui.panel.sceneObject());
  const Ref<Animator> watched(animator);
  int changes = 0;
  listener.onChange = [&] {
    ++changes;
    DestroyNow(animator);
  };
  world.Step(0.25f);
  EXPECT_FALSE(watched);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(ui.group.alpha(), 0.25f);
  EXPECT_EQ(ui.label.rectTransform().anchoredPosition().x, 0.0f)
      << "nothing after the destroying notice was written";
  // If the animator were still being stepped, the alpha would change again and raise the count to
  // 2.
  world.Step(0.25f);
  EXPECT_EQ(changes, 1);
}

TEST_F(AnimatorTest, AListenerThatSwapsTheControllerMidSampleTakesEffectAfterThePass) {
  Panel ui;
  GroupListener& listener = ui.label.sceneObject().AddComponent<GroupListener>();
  AnimationClip& fade = Clip("Fade", 1.0f, false,
                             {Line("", ClipProperty::GroupAlpha, 0.0f, 1.0f, 1.0f),
                              Line("Label", ClipProperty::AnchoredPositionX, 0.0f, 8.0f, 1.0f)});
  Animator& animator =
      Machine({{"Fade", Ref<AnimationClip>(fade), 1.0f}}, {}, "", &ui.panel.sceneObject());
  auto other = MakeObject<AnimatorController>();
  other->SetLayers({{"Base", {{"Still", nullptr, 1.0f}}, "", {}}});
  auto& still = static_cast<AnimatorController&>(world.assets().Add("Other", std::move(other)));
  // All three calls arrive while the animator is still writing the old clip. They must not change
  // the list of writes under it, so they take effect once the pass is done. The new controller has
  // no Fade state, and the animator ends up in Still.
  listener.onChange = [&] {
    animator.SetController(Ref<AnimatorController>(still));
    animator.Play("Fade");
    animator.Rebind();
  };
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(ui.label.rectTransform().anchoredPosition().x, 2.0f)
      << "the pass that was running finished with the plan it had";
  EXPECT_TRUE(animator.IsInState(0, "Still"));
  // From here a frame of the old fade would bring the alpha to 0.5. Still has no clip, so the
  // alpha stays where the last pass left it.
  listener.onChange = nullptr;
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(ui.group.alpha(), 0.25f) << "the new controller drives nothing";
}

TEST_F(AnimatorTest, AListenerThatEditsThePlayingClipMidSampleStopsTheOldPlanThere) {
  Panel ui;
  GroupListener& listener = ui.label.sceneObject().AddComponent<GroupListener>();
  AnimationClip& fade = Clip("Fade", 1.0f, false,
                             {Line("", ClipProperty::GroupAlpha, 0.0f, 1.0f, 1.0f),
                              Line("Label", ClipProperty::AnchoredPositionX, 0.0f, 8.0f, 1.0f)});
  Machine({{"Fade", Ref<AnimationClip>(fade), 1.0f}}, {}, "", &ui.panel.sceneObject());
  bool edited = false;
  listener.onChange = [&] {
    // std::exchange returns the old value, so the first notice makes the edit and later ones leave
    // early. The edit happens inside the very write that was reading the old curves.
    if (std::exchange(edited, true)) return;
    fade.SetChannels({Line("", ClipProperty::GroupAlpha, 1.0f, 0.0f, 1.0f)});
  };
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(ui.group.alpha(), 0.25f);
  EXPECT_EQ(ui.label.rectTransform().anchoredPosition().x, 0.0f)
      << "the curves the clip dropped are not read after the edit";
  // The dropped channel would have moved the label to 8 * 0.5 = 4 by the end of this frame.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(ui.group.alpha(), 0.5f) << "the edited clip plays from the next frame";
  EXPECT_EQ(ui.label.rectTransform().anchoredPosition().x, 0.0f);
}

TEST_F(AnimatorTest, UiChannelsWithoutTheirComponentAreDroppedWithAWarning) {
  LogCapture log;
  AnimationClip& fade = Clip("Fade", 1.0f, false,
                             {Line("Body", ClipProperty::GroupAlpha, 0.0f, 1.0f, 1.0f),
                              Line("Body", ClipProperty::ColorA, 0.0f, 1.0f, 1.0f),
                              Line("Body", ClipProperty::AnchoredPositionX, 0.0f, 1.0f, 1.0f),
                              Line("Body", ClipProperty::LocalPositionX, 0.0f, 1.0f, 1.0f)});
  // Body has no UI components, so the first three channels have nothing to write to and are
  // dropped in channel order as soon as the controller is set. The position channel needs just the
  // transform and keeps working.
  Machine({{"Fade", Ref<AnimationClip>(fade), 1.0f}}, {});
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Clip 'Fade' needs a group alpha on 'Body'",
                                      "Clip 'Fade' needs a graphic on 'Body'",
                                      "Clip 'Fade' needs a layout rectangle on 'Body'"}));
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 0.25f);
}

TEST(AnimatorController, RefusesLayersThatCannotWork) {
  using S = AnimatorState;
  using T = AnimatorTransition;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* why;
    AnimatorLayer layer;
  };
  // Each layer has one thing wrong and is otherwise valid, so the refusal must come from that; the
  // exit time cases, for instance, lead to a state that exists. NaN has its own case because it
  // compares false with every number and would slip through a plain `speed < 0`.
  const Case cases[] = {
      {"an unnamed state", {"L", {S{"", nullptr, 1.0f}}, "", {}}},
      {"a repeated name", {"L", {S{"A", nullptr, 1.0f}, S{"A", nullptr, 1.0f}}, "", {}}},
      {"a negative speed", {"L", {S{"A", nullptr, -1.0f}}, "", {}}},
      {"a NaN speed", {"L", {S{"A", nullptr, nan}}, "", {}}},
      {"an unknown default", {"L", {S{"A", nullptr, 1.0f}}, "B", {}}},
      {"an unknown target", {"L", {S{"A", nullptr, 1.0f}}, "", {T{"A", "B", {}, false, 1.0f}}}},
      {"an unknown source", {"L", {S{"A", nullptr, 1.0f}}, "", {T{"B", "A", {}, false, 1.0f}}}},
      {"an infinite exit time", {"L", {S{"A", nullptr, 1.0f}}, "", {T{"A", "A", {}, true, inf}}}},
      {"a negative exit time", {"L", {S{"A", nullptr, 1.0f}}, "", {T{"*", "A", {}, true, -1}}}},
  };
  for (const Case& c : cases) {
    // A new controller for each case, so that empty layers afterwards mean the refused call left
    // nothing behind.
    AnimatorController controller;
    EXPECT_THROW(controller.SetLayers({c.layer}), ArgumentError) << c.why;
    EXPECT_TRUE(controller.layers().empty()) << c.why;
  }
  AnimatorController controller;
  // Parameters are addressed by name alone, so a repeated or empty name could not be told apart or
  // reached.
  EXPECT_THROW(controller.SetParameters({{"A"}, {"A"}}), ArgumentError);
  EXPECT_THROW(controller.SetParameters({{""}}), ArgumentError);
}

TEST(AnimationClip, RefusesLengthsThatAreNotPositive) {
  AnimationClip clip;
  // Normalised time is the clip's time divided by its length, so a length has to be finite and
  // above zero. One clip goes through all four values, and its length of 1 at the end shows that
  // none of them was stored.
  for (float length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(clip.SetLength(length), ArgumentError) << length;
  }
  EXPECT_EQ(clip.length(), 1.0f);
}

}  // namespace
}  // namespace engine
