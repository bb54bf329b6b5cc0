/*
 * Checks that the variable assets and the ease enum can be reached by their registered names. Each
 * test gets a registry filled by RegisterTypes. Assets are created and written purely through that
 * registry, then cast to their C++ type so that the real field can be compared. The enum test
 * compares registered names and numbers with the C++ enumerators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/registry/TypeRegistry.h"
#include "utility/EaseStyle.h"
#include "utility/FloatVariable.h"
#include "utility/IntVariable.h"
#include "utility/RegisterTypes.h"
#include "utility/StringVariable.h"

namespace {

class RegisterTypesTest : public testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test sees another's registry.
  RegisterTypesTest() { util::RegisterTypes(registry_); }

  // Makes the asset by its registered name and writes `member` through the registry.
  template <class T>
  std::unique_ptr<T> MakeAndSet(const char* fullName, const char* member, engine::Value value) {
    const engine::TypeInfo* type = registry_.Find(fullName);
    // These are EXPECT checks because the ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_NE(type, nullptr) << fullName;
    EXPECT_TRUE(type != nullptr && type->isDataAsset()) << fullName;
    std::unique_ptr<engine::Object> object = registry_.CreateObject(fullName);
    // The object is held here as a plain engine::Object, so the write works only if the registry
    // resolves the member from the object's actual type.
    registry_.SetValue(registry_.InstanceOf(*object), member, value);
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr) << fullName;
    // Ownership passes to the typed pointer only if the cast worked. Otherwise the first pointer
    // still deletes the object and the caller receives null.
    if (typed != nullptr) object.release();
    return std::unique_ptr<T>(typed);
  }

  engine::TypeRegistry registry_;
};

TEST_F(RegisterTypesTest, VariableAssetsAreMadeAndEditedByName) {
  auto integer = MakeAndSet<util::IntVariable>("VandrelGames.IntVariable", "value",
                                               engine::Value::Of(std::int32_t{42}));
  auto real = MakeAndSet<util::FloatVariable>("VandrelGames.FloatVariable", "Value",
                                              engine::Value::Of(2.5f));
  auto text = MakeAndSet<util::StringVariable>("VandrelGames.StringVariable", "value",
                                               engine::Value::Of("coins"));
  // MakeAndSet can return null after a failed check, so this stops the test before the pointers
  // are used.
  ASSERT_TRUE(integer && real && text);
  EXPECT_EQ(integer->value, 42);
  EXPECT_FLOAT_EQ(real->Value, 2.5f);
  EXPECT_EQ(text->value, "coins");
  EXPECT_EQ(registry_.GetValue(registry_.InstanceOf(*integer), "value").AsInt32(), 42);
}

// Content names eases; each name must carry the number the code gives it.
TEST_F(RegisterTypesTest, EaseStylesAreNamedWithTheirOwnNumbers) {
  const engine::TypeInfo* ease = registry_.Find("VandrelGames.EaseStyle");
  ASSERT_NE(ease, nullptr);
  // A sample of the styles, including Linear and several in and out variants, checked name by
  // name.
  const struct {
    const char* name;
    util::EaseStyle style;
  } rows[] = {{"Linear", util::EaseStyle::Linear},
              {"QuadEaseInOut", util::EaseStyle::QuadEaseInOut},
              {"QuadEaseOut", util::EaseStyle::QuadEaseOut},
              {"BackEaseOut", util::EaseStyle::BackEaseOut},
              {"StrongEaseInOut", util::EaseStyle::StrongEaseInOut}};
  for (const auto& row : rows) {
    const auto entry = std::find_if(ease->enumEntries().begin(), ease->enumEntries().end(),
                                    [&](const engine::EnumEntry& e) { return e.name == row.name; });
    // Guards the dereference below: a name that is not registered would leave the iterator at the
    // end.
    ASSERT_NE(entry, ease->enumEntries().end()) << row.name;
    EXPECT_EQ(entry->value, static_cast<std::int64_t>(row.style)) << row.name;
  }
  // The rows above cover only five styles, so the total catches an entry that was added or left
  // out elsewhere.
  EXPECT_EQ(ease->enumEntries().size(), 37u);
}

}  // namespace
