/*
 * Hands out wait objects and keeps those worth sharing: one end-of-frame wait, one fixed-step wait
 * and a map of scaled waits by duration. Enabled is read on each call, so switching it off
 * bypasses the cache without emptying it.
 */
#include "utility/Yielders.h"

#include <cmath>

namespace util {

bool Yielders::FloatComparer::operator()(float a, float b) const {
  return std::abs(a - b) < 0.00001f;
}

Yielders::WaitMap Yielders::MakeMap() {
  WaitMap map;
  // Room for 100 durations up front, so early insertions cause no rehash.
  map.reserve(100);
  return map;
}

std::shared_ptr<const engine::WaitEndOfFrame> Yielders::EndOfFrame() {
  return Enabled ? _endOfFrame : std::make_shared<const engine::WaitEndOfFrame>();
}

std::shared_ptr<const engine::WaitFixedStep> Yielders::FixedStep() {
  return Enabled ? _fixedStep : std::make_shared<const engine::WaitFixedStep>();
}

std::shared_ptr<const engine::WaitSeconds> Yielders::GetWaitForSeconds(float seconds) {
  // A NaN key would never match itself and grow the map on every call.
  if (!Enabled || std::isnan(seconds))
    return std::make_shared<const engine::WaitSeconds>(engine::WaitSeconds{seconds});
  // One look-up serves both cases: a new entry starts with a null pointer and is filled just
  // below, while a hit allocates nothing.
  auto [entry, added] = _waitForSecondsYielders.try_emplace(seconds);
  if (added)
    entry->second = std::make_shared<const engine::WaitSeconds>(engine::WaitSeconds{seconds});
  return entry->second;
}

std::shared_ptr<const engine::WaitSeconds> Yielders::GetWaitForSecondsRealtime(float seconds) {
  return std::make_shared<const engine::WaitSeconds>(engine::WaitSeconds{seconds, true});
}

void Yielders::ClearWaitForSeconds() {
  // Drops only the map's shares; a caller still holding a pointer keeps its wait alive.
  _waitForSecondsYielders.clear();
}

void Yielders::ClearWaitForSecondsRealtime() {
  _waitForSecondsRealtimeYielders.clear();
}

}  // namespace util
