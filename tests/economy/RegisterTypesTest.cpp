/*
 * Registers the economy types in a fresh registry and checks what is then known about the data
 * group: its module, its base interface, and the marks on the class and on its data field. The
 * second half creates a group by name alone and works it through the registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/DataGroup.h"
#include "economy/NodeElementAttribute.h"
#include "economy/OpenWithSkerrowDataEditor.h"
#include "economy/RegisterTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace {

TEST(RegisterTypes, DataGroupIsAQueryableDataAssetWithItsContentToolMarks) {
  // A registry of its own, so the result does not depend on what other tests have registered
  // globally.
  engine::TypeRegistry registry;
  eco::RegisterTypes(registry);
  eco::RegisterTypes(registry);  // a second call changes nothing

  const engine::TypeInfo* group = registry.Find("VandrelGames.DataGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->module(), "economy");
  EXPECT_TRUE(group->isDataAsset());
  EXPECT_TRUE(group->IsA(registry.Find("VandrelGames.IQueryableData")));

  const auto* editor = group->FindMark<eco::OpenWithSkerrowDataEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->openWithDataEditor());
  const engine::MemberInfo* data = group->FindField("data");
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->marks().Has(registry.Find<eco::NodeElementAttribute>()));

  std::unique_ptr<engine::Object> made = registry.CreateObject("VandrelGames.DataGroup");
  const engine::Instance instance = registry.InstanceOf(*made);
  registry.SetValue(instance, "title", engine::Value::Of("Shop"));
  // The title was set by name, so getting it back from GetID shows that the registered field and
  // method both reach the same live object.
  EXPECT_EQ(registry.Invoke(instance, "GetID", {}).AsString(), "Shop");
}

}  // namespace
