/*
 * Checks a component that copies the text of its own object to a second text. Copying happens as
 * the world steps, so a test changes a text, steps one frame and then reads the shadow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_TextShadow.h"

namespace game {
namespace {

engine::Text& MakeText(const std::string& name, const std::string& text) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.AddComponent<engine::RectTransform>();
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  return label;
}

// A shadow mirror on `label`, aimed at `shadow`.
UI_TextShadow& Mirror(engine::Text& label, engine::Text& shadow) {
  auto& mirror = label.sceneObject().AddComponent<UI_TextShadow>();
  // The target is set after the component is added but before the first step, in time for the
  // initial copy.
  mirror.shadowTarget = engine::Ref<engine::Text>(&shadow);
  return mirror;
}

TEST(UI_TextShadowTest, ShadowFollowsTheTextFromStartAndOnEveryChange) {
  engine::World world;
  engine::Text& label = MakeText("Label", "12");
  engine::Text& shadow = MakeText("Shadow", "");
  UI_TextShadow& mirror = Mirror(label, shadow);
  world.Step(1.0f / 60);
  // The test never sets selfText; the component finds the text on its own object.
  EXPECT_EQ(mirror.selfText.get(), &label);
  EXPECT_EQ(shadow.text(), "12");

  label.SetText("345");
  world.Step(1.0f / 60);
  EXPECT_EQ(shadow.text(), "345");

  shadow.SetText("stale");
  world.Step(1.0f / 60);
  EXPECT_EQ(shadow.text(), "stale");  // only a change of the mirrored text is copied
  // Empty text counts as a change like any other and must clear the stale shadow.
  label.SetText("");
  world.Step(1.0f / 60);
  EXPECT_EQ(shadow.text(), "");
}

TEST(UI_TextShadowTest, ADestroyedShadowTargetIsSkipped) {
  engine::World world;
  engine::Text& label = MakeText("Label", "1");
  engine::Text& shadow = MakeText("Shadow", "");
  UI_TextShadow& mirror = Mirror(label, shadow);
  world.Step(1.0f / 60);
  engine::DestroyNow(shadow.sceneObject());
  label.SetText("2");
  // The real check is that this step gets through a changed text whose target is gone.
  world.Step(1.0f / 60);
  EXPECT_EQ(mirror.shadowTarget.get(), nullptr);
}

}  // namespace
}  // namespace game
