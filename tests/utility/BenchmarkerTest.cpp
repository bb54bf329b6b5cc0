/*
 * Drives the benchmark with simulated frames and checks the reported rate, its log lines and its
 * argument check.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/Benchmarker.h"

namespace util {
namespace {

TEST(BenchmarkerTest, ASteadyThirtyFramesASecondReportsAboutThirty) {
  ServiceWorld w;
  engine::HeadlessDriver thirty(w.world, 1.0f / 30.0f);
  std::optional<float> fps;
  // Declared after the world, so messages from the world's setup are not counted below.
  LogCapture log;
  Benchmarker::Instance().StarBenchmark(2, [&](float value) { fps = value; });
  // 70 frames of 1/30 s last about 2.33 s, enough to pass the 2 s sample.
  thirty.Run(70);
  ASSERT_TRUE(fps.has_value());
  EXPECT_NEAR(*fps, 30.0f, 0.6f);
  const auto errors = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "BenchMark Start");
  EXPECT_EQ(errors[1], "BenchMark Done");
  // Only the prefix is compared.
  EXPECT_EQ(errors[2].rfind("平均FPS :", 0), 0u);
}

TEST(BenchmarkerTest, RefusesASampleTimeThatIsNotPositive) {
  ServiceWorld w;
  EXPECT_THROW(Benchmarker::Instance().StarBenchmark(0, nullptr), engine::ArgumentError);
  EXPECT_THROW(Benchmarker::Instance().StarBenchmark(-1, nullptr), engine::ArgumentError);
}

}  // namespace
}  // namespace util
