/*
 * Averages the frame rate in a routine that yields once a frame until the sample time has passed,
 * then logs the result and calls back.
 */
#include "utility/Benchmarker.h"

#include <charconv>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace util {

namespace {

// Shortest text that reads back as the same float, such as 59.5.
std::string GeneralFormat(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void Benchmarker::StarBenchmark(std::int32_t sampleTime, std::function<void(float)> OnComplete) {
  // Checked before the routine starts, so the caller gets the error and Sample never divides by
  // zero.
  if (sampleTime <= 0)
    throw engine::ArgumentError("A benchmark needs a positive sample time, not " +
                                std::to_string(sampleTime));
  StartRoutine(Sample(sampleTime, std::move(OnComplete)));
}

engine::Enumerator Benchmarker::Sample(std::int32_t sampleTime, std::function<void(float)> done) {
  engine::Log::Error("BenchMark Start");
  int frames = 0;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < sampleTime) {
    ++frames;
    co_yield nullptr;
  }
  // Divides by the requested seconds: 120 frames over 2 give 60.
  const float fps = static_cast<float>(frames) / static_cast<float>(sampleTime);
  engine::Log::Error("BenchMark Done");
  engine::Log::Error("平均FPS :" + GeneralFormat(fps));
  if (done) done(fps);
}

}  // namespace util
