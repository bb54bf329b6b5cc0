/*
 * Logs once at each of three levels and reads the captured entries back in call order, checking
 * level, prefixed message and context.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {
namespace {

TEST(ViewSystemLogTest, EveryLevelCarriesThePrefixAndTheContext) {
  ViewModelWorld w;
  engine::SceneObject& context = engine::SceneObject::Create("Panel");
  LogCapture capture;
  ViewSystemLog::Log("shown");
  ViewSystemLog::LogWarning("late", &context);
  ViewSystemLog::LogError("");
  const auto entries = capture.Entries();
  // A hard stop, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(entries.size(), 3u);
  const std::string prefix = "<color=darkblue><b>[View System]</b></color> ";
  EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(entries[0].message, prefix + "shown");
  EXPECT_EQ(entries[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(entries[1].message, prefix + "late");
  EXPECT_EQ(entries[1].context, "Panel");
  EXPECT_EQ(entries[2].level, engine::LogLevel::Error);
  // An empty message still makes an entry, which is the prefix with its trailing space.
  EXPECT_EQ(entries[2].message, prefix);
}

}  // namespace
}  // namespace vs
