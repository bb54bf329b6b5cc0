#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Enumerator.h"
#include "utility/SceneSingleton.h"

namespace util {

// Measures the average frame rate over a number of seconds of game time.
class Benchmarker : public SceneSingleton<Benchmarker> {
 public:
  // Counts frames for `sampleTime` seconds, logs the average, then calls OnComplete with it.
  // ArgumentError for a sample time that is not positive.
  void StarBenchmark(std::int32_t sampleTime, std::function<void(float)> OnComplete);

 private:
  static engine::Enumerator Sample(std::int32_t sampleTime, std::function<void(float)> done);
};

}  // namespace util
