/*
 * Exercises ReflectionUtility against the registered Gauge: cached reads, writes and calls, member
 * types, filtering by mark, selection by binding flags, and typed reads. Tests that touch values
 * build their own Gauge and wrap it in an Instance, so a write in one does not show up in another.
 * The filtering tests need no object and work on the type description alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "tests/utility/ReflectionFixtures.h"
#include "utility/BindingFlags.h"
#include "utility/ReflectionUtility.h"

namespace {

using namespace reflection_test;
using util::ReflectionUtility;

// Keeps the order of the list, so comparing the result checks the order of the members as well as
// which ones were selected.
std::vector<std::string> Names(const std::vector<const engine::MemberInfo*>& members) {
  std::vector<std::string> names;
  for (const engine::MemberInfo* member : members) names.push_back(member->name());
  return names;
}

TEST(ReflectionUtility, FastAccessReadsWritesAndInvokesThroughTheCaches) {
  Gauge gauge;
  const engine::Instance self = InstanceOf(gauge);
  // The value holds an integer while level is a float, so the write has to convert 2 to 2.0f.
  ReflectionUtility::FastSetValue(Member("level"), self, engine::Value::Of(2));
  ReflectionUtility::FastSetValue(Member("label"), self, engine::Value::Of("dial"));
  EXPECT_EQ(gauge.level, 2.0f);
  EXPECT_EQ(gauge.label(), "dial");
  EXPECT_EQ(ReflectionUtility::FastGetValue(Member("level"), self).AsFloat(), 2.0f);
  EXPECT_EQ(ReflectionUtility::FastGetValue(Member("label"), self, false).AsString(), "dial");

  // Both arguments are integers, though the first parameter of Scale is a float. With level at 2
  // from the write above, the call gives 2 * 2 * 1 = 4.
  const std::vector<engine::Value> args{engine::Value::Of(2), engine::Value::Of(1)};
  EXPECT_EQ(ReflectionUtility::FastInvoke(Method("Scale"), self, args).AsFloat(), 4.0f);
  // The property count was registered with a getter only, so a write must throw and not be
  // silently dropped.
  EXPECT_THROW(ReflectionUtility::FastSetValue(Member("count"), self, engine::Value::Of(1)),
               engine::NotSupportedError);
}

TEST(ReflectionUtility, GetMemberInfoTypeCoversFieldsAndPropertiesOnly) {
  EXPECT_EQ(ReflectionUtility::GetMemberInfoType(Member("level")), Registry().Find<float>());
  EXPECT_EQ(ReflectionUtility::GetMemberInfoType(Member("label")), Registry().Find<std::string>());
  EXPECT_EQ(ReflectionUtility::GetMemberInfoType(Member("mode")), Registry().Find<Mode>());
  // A method has no single value type, so asking for one is an error and not a null result.
  EXPECT_THROW(ReflectionUtility::GetMemberInfoType(Method("Scale")), engine::NotImplementedError);
}

TEST(ReflectionUtility, FilterWithAttributeKeepsMembersWithTheMarkOrADerivedOne) {
  const std::vector<const engine::MemberInfo*> members = GaugeType().Members(false);
  const auto highlighted =
      ReflectionUtility::FilterWithAttribute(members, Registry().Find<Highlight>());
  // The member label carries only StrongHighlight and still matches, because that mark derives
  // from Highlight. The match does not run the other way: level has the plain mark and is missing
  // from the strong list below.
  EXPECT_EQ(Names(highlighted), (std::vector<std::string>{"level", "label"}));
  const auto strong =
      ReflectionUtility::FilterWithAttribute(members, Registry().Find<StrongHighlight>());
  EXPECT_EQ(Names(strong), (std::vector<std::string>{"label"}));

  const auto hidden =
      ReflectionUtility::FilterWithAttribute(GaugeType().Methods(false), Registry().Find<Hidden>());
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0]->name(), "Scale");
}

TEST(ReflectionUtility, DefaultBindingFlagsSelectDeclaredInstanceMembersOfAnyAccess) {
  // Pins the combined number, so a change to the flag values or to the default set shows up here.
  EXPECT_EQ(static_cast<int>(ReflectionUtility::defaultBindingFlags), 0x36);
  // The inherited baseValue and the static made are left out, while the private secret is kept.
  EXPECT_EQ(Names(util::GetFields(GaugeType(), ReflectionUtility::defaultBindingFlags)),
            (std::vector<std::string>{"level", "mode", "secret"}));
  const util::BindingFlags publicStatic = util::BindingFlags::Public | util::BindingFlags::Static;
  EXPECT_EQ(Names(util::GetFields(GaugeType(), publicStatic)), (std::vector<std::string>{"made"}));
  const util::BindingFlags everyInstance =
      util::BindingFlags::Instance | util::BindingFlags::Public | util::BindingFlags::NonPublic;
  // Without the restriction to declared members the inherited baseValue appears too, ahead of
  // Gauge's own fields.
  EXPECT_EQ(Names(util::GetFields(GaugeType(), everyInstance)),
            (std::vector<std::string>{"baseValue", "level", "mode", "secret"}));
}

TEST(ReflectionUtility, TryGetValueReportsAValueOnlyWhenItIsOfTheAskedType) {
  Gauge gauge;
  gauge.level = 1.25f;
  const engine::Instance self = InstanceOf(gauge);

  const auto asFloat = ReflectionUtility::TryGetValue<float>(Member("level"), self);
  EXPECT_TRUE(asFloat.hasValue);
  EXPECT_EQ(asFloat.value.AsFloat(), 1.25f);
  // A typed read does not convert: level holds a float, so asking for an integer reports no value.
  // This is stricter than FastSetValue, which accepts an integer for the same field.
  EXPECT_FALSE(ReflectionUtility::TryGetValue<std::int32_t>(Member("level"), self).hasValue);
  // A method has no value to read, and here that is reported as absent instead of thrown.
  EXPECT_FALSE(ReflectionUtility::TryGetValue<float>(Method("Scale"), self).hasValue);

  std::string label;
  EXPECT_TRUE(ReflectionUtility::TryGetValue<std::string>(Member("label"), self, label));
  EXPECT_EQ(label, "gauge");
  EXPECT_EQ(ReflectionUtility::GetValue<Mode>(Member("mode"), self), Mode::Off);
  // Asking for engine::Value itself returns the value still wrapped, so the caller picks the type
  // when unwrapping it.
  EXPECT_EQ(ReflectionUtility::GetValue<engine::Value>(Member("count"), self).AsInt32(), 4);
  // GetValue throws on the kind of mismatch that TryGetValue reports as having no value.
  EXPECT_THROW(ReflectionUtility::GetValue<std::string>(Member("level"), self),
               engine::NotImplementedError);
}

}  // namespace
