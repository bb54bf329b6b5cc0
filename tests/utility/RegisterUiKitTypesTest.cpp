/*
 * Checks that content can use the UI types by name: the anchor preset enum, a palette asset and a
 * gradient component. Each is reached through the registry first, and the palette and gradient are
 * then cast to their C++ type to see the effect of the write.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "utility/Gradient.h"
#include "utility/RegisterTypes.h"
#include "utility/SelectablePalette.h"

namespace {

class RegisterUiKitTypesTest : public testing::Test {
 protected:
  RegisterUiKitTypesTest() { util::RegisterTypes(registry_); }

  engine::TypeRegistry registry_;
};

TEST_F(RegisterUiKitTypesTest, ContentNamesThePresetsPalettesAndGradient) {
  const engine::TypeInfo* anchors = registry_.Find("VandrelGames.AnchorPresets");
  ASSERT_NE(anchors, nullptr);
  // Fixes the size before entries 7 and 17 are indexed; 17 is the last one.
  ASSERT_EQ(anchors->enumEntries().size(), 18u);
  // Content has to use exactly the registered spelling, so the spelling is part of what is
  // checked.
  EXPECT_EQ(anchors->enumEntries()[7].name, "BottonCenter");
  EXPECT_EQ(anchors->enumEntries()[17].name, "UnKnown");

  std::unique_ptr<engine::Object> object = registry_.CreateObject("VandrelGames.SelectablePalette");
  registry_.SetValue(registry_.InstanceOf(*object), "normalColorV1",
                     engine::Value::Of(engine::Color(0.5f, 0.5f, 0.5f, 1)));
  auto* palette = dynamic_cast<util::SelectablePalette*>(object.get());
  ASSERT_NE(palette, nullptr);
  // The highlighted color is derived from the normal one: each channel goes from 0.5 to 0.55 and
  // alpha stays at 1.
  EXPECT_EQ(palette->GetHighlightedColor().color1, engine::Color(0.55f, 0.55f, 0.55f, 1));

  // SceneObject::Create is given no world, so one has to exist before the object is made.
  engine::World world;
  auto& graphic = engine::SceneObject::Create("Face").AddComponent<engine::Graphic>();
  auto& component = registry_.AddComponent(graphic.sceneObject(), "VandrelGames.Gradient");
  // An enum member accepts the name of its entry as a string.
  registry_.SetValue(registry_.InstanceOf(component), "_gradientDir",
                     engine::Value::Of("Horizontal"));
  // A cast to a reference throws if the component has another type, so no null check is needed.
  auto& gradient = dynamic_cast<util::Gradient&>(component);
  EXPECT_EQ(gradient.GradientDir(), util::GradientDir::Horizontal);
  // The gradient was never told about the graphic; it finds the one on its own object.
  EXPECT_EQ(gradient.targetGraphic(), &graphic);
}

}  // namespace
