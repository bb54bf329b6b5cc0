/*
 * Loads the controls sample from its JSON content into a world and plays it with scripted input,
 * so the listeners, the toggle group and the navigation written in the content are checked end to
 * end. A scripted action takes effect only as the world steps, so each expectation follows a step.
 * The checks build on each other: the tap on Hide leaves the selection from which the arrow key
 * moves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The controls sample, played headless with scripted taps and keys.
TEST(ControlsSampleTest, TapsAndKeysDriveTheControlsThroughTheirContentListeners) {
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  World world;
  ContentLoader loader(world, registry);
  // The sample lies beside the fixtures folder, hence the step up to its parent.
  const auto file =
      std::filesystem::path(SWAPSPRINT_FIXTURES).parent_path() / "content/samples/Controls.json";
  const ContentReport report = loader.LoadFiles({file});
  ASSERT_TRUE(report.ok()) << report.ToString();
  world.scenes().LoadScene("Samples/Controls");
  ScriptedInput script(world);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  };
  step(1);
  auto& slider = *SceneObject::Find("Volume")->GetComponent<Slider>();
  auto& left = *SceneObject::Find("Left")->GetComponent<Toggle>();
  auto& right = *SceneObject::Find("Right")->GetComponent<Toggle>();
  EXPECT_EQ(slider.value(), 2.0f);
  EXPECT_TRUE(left.isOn());

  script.TapObject("Loud");
  // A tap needs two frames, the press in the first and the release with its click in the second.
  step(2);
  EXPECT_EQ(slider.value(), 9.0f) << "a float argument bound to SetValue";
  EXPECT_NEAR(slider.fillRect()->anchorMax().x, 0.9f, 1e-5f);
  EXPECT_TRUE(right.isOn()) << "a bool argument bound to SetIsOn";
  EXPECT_FALSE(left.isOn()) << "the group turned the other side off";

  script.TapObject("Hide");
  step(2);
  EXPECT_FALSE(slider.sceneObject().activeSelf()) << "an object's SetActive from content";
  script.TapKey(KeyCode::LeftArrow);
  step(2);
  EXPECT_EQ(EventSystem::Of(world).selected(), SceneObject::Find("Loud"))
      << "explicit navigation from Hide";
}

}  // namespace
}  // namespace engine
