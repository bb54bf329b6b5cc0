/*
 * Forwards static time readings to the current World's clock. Each call looks the World up afresh,
 * so nothing here needs resetting when one World replaces another.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The current World's clock reading, or `idle` when no World is running.
template <class R>
R Read(R (Clock::*reading)() const, R idle) {
  const World* world = World::Current();
  return world != nullptr ? (world->clock().*reading)() : idle;
}

}  // namespace

float Time::deltaTime() {
  return Read(&Clock::deltaTime, 0.0f);
}

float Time::unscaledDeltaTime() {
  return Read(&Clock::unscaledDeltaTime, 0.0f);
}

float Time::timeScale() {
  return Read(&Clock::timeScale, 1.0f);
}

void Time::SetTimeScale(float scale) {
  // Checked before the World lookup, so a bad scale throws even with no clock to set.
  Clock::CheckedTimeScale(scale);
  if (World* world = World::Current()) world->clock().SetTimeScale(scale);
}

float Time::fixedDeltaTime() {
  return Clock::kFixedDeltaTime;
}

double Time::time() {
  return Read(&Clock::time, 0.0);
}

double Time::unscaledTime() {
  return Read(&Clock::unscaledTime, 0.0);
}

double Time::realtimeSinceStartup() {
  return Read(&Clock::realtimeSinceStartup, 0.0);
}

double Time::fixedTime() {
  return Read(&Clock::fixedTime, 0.0);
}

std::int64_t Time::frameCount() {
  // R is deduced from both arguments, so idle must be exactly std::int64_t; a plain 0 would not
  // compile.
  return Read(&Clock::frameCount, std::int64_t{0});
}

}  // namespace engine
