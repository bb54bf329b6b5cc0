#pragma once

#include <memory>
#include <unordered_map>

#include "engine/routine/WaitEndOfFrame.h"
#include "engine/routine/WaitFixedStep.h"
#include "engine/routine/WaitSeconds.h"

namespace util {

// Shared, cached wait objects, so routines that wait every frame or for fixed times make no
// new wait per step. Yield the value: `co_yield *Yielders::GetWaitForSeconds(0.5f);`.
// Main thread only.
class Yielders {
 public:
  // While false, every call makes a new wait.
  static inline bool Enabled = true;

  static std::shared_ptr<const engine::WaitEndOfFrame> EndOfFrame();
  // The next-fixed-step wait.
  static std::shared_ptr<const engine::WaitFixedStep> FixedStep();
  // A scaled-time wait, shared per duration while Enabled.
  static std::shared_ptr<const engine::WaitSeconds> GetWaitForSeconds(float seconds);
  // A new real-time wait on every call; never cached.
  static std::shared_ptr<const engine::WaitSeconds> GetWaitForSecondsRealtime(float seconds);
  static void ClearWaitForSeconds();
  static void ClearWaitForSecondsRealtime();

 private:
  // Keys equal within 0.00001 and hashed as plain floats: only equal values share an entry.
  struct FloatComparer {
    bool operator()(float a, float b) const;
  };
  using WaitMap = std::unordered_map<float, std::shared_ptr<const engine::WaitSeconds>,
                                     std::hash<float>, FloatComparer>;
  static WaitMap MakeMap();

  static inline const auto _endOfFrame = std::make_shared<const engine::WaitEndOfFrame>();
  static inline const auto _fixedStep = std::make_shared<const engine::WaitFixedStep>();
  static inline WaitMap _waitForSecondsYielders = MakeMap();
  static inline WaitMap _waitForSecondsRealtimeYielders = MakeMap();
};

}  // namespace util
