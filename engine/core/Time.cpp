#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const Clock* CurrentClock() {
  const World* world = World::Current();
  return world != nullptr ? &world->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->deltaTime() : 0.0f;
}

float Time::unscaledDeltaTime() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->unscaledDeltaTime() : 0.0f;
}

float Time::timeScale() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->timeScale() : 1.0f;
}

void Time::setTimeScale(float scale) {
  if (World* world = World::Current()) world->clock().set_timeScale(scale);
}

float Time::fixedDeltaTime() {
  return Clock::kFixedDeltaTime;
}

double Time::time() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->time() : 0.0;
}

double Time::unscaledTime() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->unscaledTime() : 0.0;
}

double Time::realtimeSinceStartup() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->realtimeSinceStartup() : 0.0;
}

double Time::fixedTime() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->fixedTime() : 0.0;
}

std::int64_t Time::frameCount() {
  const Clock* clock = CurrentClock();
  return clock != nullptr ? clock->frameCount() : 0;
}

}  // namespace engine
