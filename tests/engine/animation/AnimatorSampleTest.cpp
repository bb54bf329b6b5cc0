/*
 * Plays the shipped Animator sample scene frame by frame and compares poses, states and clip names
 * with known values, then feeds malformed assets to the loader. The first two tests take the same
 * path: register the engine types, load the sample's directory, load the scene and look up its
 * objects by name. The content has to be loaded before the scene, and the scene before the
 * lookups. Each test builds its own World, so no animator state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;

// content/samples/Animator: a runner whose state machine runs, jumps on a trigger and lands
// back in its run when the jump's clip ends.
TEST(AnimatorSample, TheRunnerRunsJumpsOnATriggerAndRunsAgainAfterTheJump) {
  World world;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLoader loader(world, registry);
  const ContentReport report = loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) /
                                                    "../content/samples/Animator");
  // Stops here on a failed load, because the lookups below dereference what they find in the
  // scene.
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("AnimatorSample");
  SceneObject* runner = SceneObject::Find("Runner");
  ASSERT_NE(runner, nullptr);
  auto* animator = runner->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Transform& body = *runner->transform().Find("Body");
  Transform& arm = *runner->transform().Find("Body/Arm");

  // The run bobs the body up to 0.2 at a quarter second and swings the arm.
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState(0, "Running"));
  EXPECT_NEAR(body.localPosition().y, 0.2f, 1e-4f);
  EXPECT_NEAR(arm.localEulerAngles().x, 40.0f, 1e-2f);
  EXPECT_EQ(arm.localPosition().x, 0.4f) << "the arm keeps its place from the scene";

  // The trigger's frame enters the jump at its start; six frames later it is at its top.
  animator->SetTrigger("Jump");
  for (int i = 0; i < 7; ++i) world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState(0, "Jump"));
  EXPECT_NEAR(body.localPosition().y, 1.0f, 1e-2f) << "the jump's top";
  // An angle can read back a full turn away from the one the clip set, such as 280 for -80, so the
  // difference is taken around the circle.
  EXPECT_NEAR(Mathf::DeltaAngle(arm.localEulerAngles().x, -80.0f), 0.0f, 1e-2f);

  // Seven more frames would bring the jump to 13 * 0.05 = 0.65 s, which is past its end, so the
  // machine has gone back to the run without another trigger.
  for (int i = 0; i < 7; ++i) world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState(0, "Running")) << "the jump's end leads back";

  animator->SetBool("Sad", true);
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInState(0, "Sad"));
  // Three states have been visited but the list has two entries, since it gives each clip once and
  // leaves out states without one.
  EXPECT_EQ(animator->animationClips().size(), 2u);
}

// The same scene's panel: it comes in, loops while "IsLoop" is set, and leaves on "Out".
TEST(AnimatorSample, ThePanelComesInLoopsAndLeavesOnTheOutTrigger) {
  World world;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLoader loader(world, registry);
  const ContentReport report = loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) /
                                                    "../content/samples/Animator");
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("AnimatorSample");
  SceneObject* panel = SceneObject::Find("Panel");
  ASSERT_NE(panel, nullptr);
  auto& animator = *panel->GetComponent<Animator>();
  auto& group = *panel->GetComponent<CanvasGroup>();
  auto& rect = *panel->GetComponent<RectTransform>();
  auto& title = *panel->transform().Find("Title")->sceneObject().GetComponent<Graphic>();

  // Set before the first frame, so that it already holds when the in clip ends and the next state
  // is chosen.
  animator.SetBool("IsLoop", true);
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(rect.anchoredPosition().y, -100.0f, 1e-2f);
  // Three more frames reach 6 * 0.05 = 0.3 s. The alpha stood at half after 0.15 s, so the fade is
  // complete here.
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Loop")) << "the in clip ended with IsLoop set";
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  EXPECT_NEAR(title.transform().localScale().x, 1.1f, 1e-3f) << "half a loop";

  animator.ResetTrigger("Out");
  animator.SetTrigger("Out");
  // The first of the five frames enters Out at time 0, and the other four play 0.2 s of it, enough
  // for both fades to reach zero.
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_TRUE(animator.IsInState(0, "Out"));
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(title.color().a, 0.0f);
  std::vector<std::string> clips;
  for (AnimationClip* clip : animator.animationClips()) clips.push_back(clip->name());
  EXPECT_EQ(clips, (std::vector<std::string>{"Panel_In", "Panel_Loop", "Panel_Out"}));
}

TEST(AnimatorSample, BrokenClipsAndControllersAreRefusedWithWhereAndWhy) {
  World world;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  ContentLoader loader(world, registry);
  struct Case {
    const char* text;
    const char* expected;
  };
  // A bad field is reported by its own path, down to the array index. The last case breaks a rule
  // between fields, so its path stops at the layers and the message names the transition. 1e999 is
  // too large for a double and cannot become a finite key value.
  const Case cases[] = {
      {R"({ "asset": "A", "type": "Engine.AnimationClip", "fields": { "length": 0 } })",
       "$.fields.length: a clip's length must be finite and above zero"},
      {R"({ "asset": "B", "type": "Engine.AnimationClip", "fields": { "channels": [
           { "path": "Arm", "property": "LocalPositionW" } ] } })",
       "$.fields.channels[0].property"},
      {R"({ "asset": "C", "type": "Engine.AnimationClip", "fields": { "channels": [
           { "curve": { "keys": [ { "time": 0, "value": 1e999 } ] } } ] } })",
       "$.fields.channels[0].curve.keys[0].value"},
      {R"({ "asset": "D", "type": "Engine.AnimatorController", "fields": { "layers": [
           { "states": [ { "name": "Run" } ], "transitions": [ { "from": "Run", "to": "Fly" } ] } ] } })",
       "$.fields.layers: layer 0 transition 0: to 'Fly' is not a state"},
  };
  for (const Case& c : cases) {
    const ContentReport report = loader.LoadText("Broken.json", c.text);
    EXPECT_FALSE(report.ok()) << c.text;
    // Looks for a part of the report, so the wording around the path and reason can change without
    // breaking the case.
    EXPECT_NE(report.ToString().find(c.expected), std::string::npos) << report.ToString();
  }
}

}  // namespace
}  // namespace engine
