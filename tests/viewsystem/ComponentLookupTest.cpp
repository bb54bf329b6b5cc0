/*
 * Checks two lookups by name: turning a serialised field name into an accessor name, and finding a
 * component on an object by its registered type name. The component lookup runs in a test world,
 * while the name conversion needs none.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ComponentLookup.h"

namespace vs {
namespace {

TEST(ComponentLookupTest, SerialisedNamesMapToAccessorNames) {
  // Usually the m_ prefix goes and the first letter is lowered, so m_Color gives color. m_IsActive
  // and m_SharedMaterial do not follow this: they give active and material.
  const std::pair<const char*, const char*> cases[] = {{"m_Sprite", "sprite"},
                                                       {"m_fillAmount", "fillAmount"},
                                                       {"m_Color", "color"},
                                                       {"m_IsActive", "active"},
                                                       {"m_SharedMaterial", "material"},
                                                       {"m_OnClick", "onClick"},
                                                       {"m_Navigation", "navigation"},
                                                       {"Text", "text"},
                                                       {"", ""}};
  for (auto [ori, expected] : cases) {
    EXPECT_EQ(ViewSystemUtilitys::ParsePlatformProperty(ori), expected) << ori;
  }
}

TEST(ComponentLookupTest, ComponentsAreFoundByRegisteredNameIncludingBases) {
  ViewModelWorld w;
  engine::SceneObject& object = engine::SceneObject::Create("Ok");
  object.AddComponent<engine::RectTransform>();
  auto& button = object.AddComponent<engine::Button>();
  EXPECT_EQ(ViewSystemUtilitys::GetComponent(object.transform(), "Engine.UI.Button"), &button);
  // A Button is also found under the name of its base type.
  EXPECT_EQ(ViewSystemUtilitys::GetComponent(object.transform(), "Engine.UI.Selectable"), &button);
  EXPECT_EQ(ViewSystemUtilitys::GetComponent(object.transform(), "Engine.UI.Toggle"), nullptr);
  // An unknown name gives null, but the name of a type that is not a component throws.
  EXPECT_EQ(ViewSystemUtilitys::GetComponent(object.transform(), "No.Such.Type"), nullptr);
  EXPECT_THROW(ViewSystemUtilitys::GetComponent(object.transform(), "Engine.SceneObject"),
               engine::ArgumentError);
}

}  // namespace
}  // namespace vs
