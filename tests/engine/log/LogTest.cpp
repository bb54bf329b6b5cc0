/*
 * Checks what the log passes on, seen through LogCapture, which records the messages logged while
 * it exists. Each test creates its capture first, logs, and then compares messages, levels and
 * contexts. The level is shared by the whole process, so LogTest sets it back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Gives the test an Object with a name, which the log records as the context of a message.
struct NamedObject : Object {
  explicit NamedObject(std::string name) : Object(std::move(name)) {}
};

// Restores the default level after each test.
class LogTest : public testing::Test {
 protected:
  void TearDown() override { Log::SetLevel(LogLevel::Info); }
};

TEST_F(LogTest, CaptureRecordsExactMessagesPerLevelInOrder) {
  LogCapture capture;
  const NamedObject runner("Runner");
  Log::Info("first", &runner);
  // The second argument is the context and not a value for the braces, so the message must arrive
  // unformatted. Text from elsewhere may contain braces.
  Log::Warning("careful {} braces {0}", "Player");
  Log::Error("<color=darkblue><b>[View System]</b></color> missing page");
  Log::Info("second");

  EXPECT_EQ(capture.Messages(LogLevel::Info), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful {} braces {0}"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error,
                               "<color=darkblue><b>[View System]</b></color> missing page"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "careful {} braces {0}"));
  // Contains compares whole messages; this is only the end of one.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "missing page"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

  const std::vector<LogEntry> entries = capture.Entries();
  // Entries are read by index below, so a wrong count has to end the test here.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].context, "Runner");
  EXPECT_EQ(entries[1].context, "Player");
  // A message logged without a context has an empty one, not that of the message before.
  EXPECT_EQ(entries[2].context, "");
}

TEST_F(LogTest, ExceptionLogsTheFullTextAtErrorLevel) {
  LogCapture capture;
  // The logged text puts the qualified type name before the message, so the kind of error can be
  // told from the log alone.
  Log::Exception(InvalidOperationError("The Stack is empty"), "Stack");
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            (std::vector<std::string>{"engine::InvalidOperationError: The Stack is empty"}));
  EXPECT_EQ(capture.Entries()[0].context, "Stack");
}

TEST_F(LogTest, LevelDropsLowerMessages) {
  LogCapture capture;
  Log::SetLevel(LogLevel::Warning);
  Log::Info("dropped");
  Log::Warning("kept");
  // Off lies above Error, so even errors are dropped.
  Log::SetLevel(LogLevel::Off);
  Log::Error("silenced");
  EXPECT_EQ(capture.Entries().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "kept"));
}

TEST_F(LogTest, CaptureSeesOnlyItsOwnLifetime) {
  LogCapture outer;
  Log::Info("before");
  {
    // Captures may overlap: the inner one starts empty and takes nothing away from the outer one,
    // which records all three messages.
    LogCapture inner;
    Log::Info("during");
    EXPECT_EQ(inner.Messages(LogLevel::Info), (std::vector<std::string>{"during"}));
  }
  Log::Info("after");
  EXPECT_EQ(outer.Messages(LogLevel::Info),
            (std::vector<std::string>{"before", "during", "after"}));
  outer.Clear();
  EXPECT_TRUE(outer.Entries().empty());
}

TEST(LogLevel, ParsesCommandLineNames) {
  struct Case {
    std::string_view text;
    bool ok;
    LogLevel level;
  };
  // Names must match in full and in lower case, so "Info" is refused. Refused rows expect Error
  // because that is the value set before the call, which must survive.
  const Case cases[] = {
      {"info", true, LogLevel::Info},      {"warning", true, LogLevel::Warning},
      {"error", true, LogLevel::Error},    {"off", true, LogLevel::Off},
      {"", false, LogLevel::Error},        {"Info", false, LogLevel::Error},
      {"verbose", false, LogLevel::Error},
  };
  for (const Case& c : cases) {
    LogLevel level = LogLevel::Error;
    EXPECT_EQ(ParseLogLevel(c.text, level), c.ok) << c.text;
    EXPECT_EQ(level, c.level) << c.text;
    if (c.ok) {
      // The name must read back as the same text, which keeps parser and names in step.
      EXPECT_EQ(LogLevelName(level), c.text);
    }
  }
}

}  // namespace
}  // namespace engine
