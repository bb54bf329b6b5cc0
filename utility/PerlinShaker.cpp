/*
 * Adds a fading noise offset to a transform once per frame. ShakePosition checks its input, packs
 * it into a Shake and starts Run as a routine on the shared host; Run calls Begin once, then
 * Advance on each step. Every routine owns its Shake and removes only its own offset, so several
 * shakes of one transform add up.
 */
#include "utility/PerlinShaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/PerlinNoise.h"
#include "engine/scene/SceneObject.h"
#include "utility/EaseUtility.h"

namespace util {

namespace {

constexpr float kFullTurn = 6.2831855f;

bool Finite(engine::Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PerlinShaker& PerlinShaker::Instance() {
  // An empty reference, as on first use, leads to a new host.
  if (PerlinShaker* live = _instance.get()) return *live;
  engine::SceneObject& host = engine::SceneObject::Create("PerlinShaker");
  engine::World::Get().scenes().KeepAcrossLoads(host);
  PerlinShaker& created = host.AddComponent<PerlinShaker>();
  _instance = created;
  return created;
}

engine::RoutineHandle PerlinShaker::ShakePosition(engine::Transform& transform,
                                                  engine::Vector3 magnetude, float duration,
                                                  float motion, bool isSexy, bool isIgnoreTimeScale,
                                                  EaseStyle easeStyle) {
  // A NaN or infinite duration would never count down to 0, so the routine would not end, and a
  // NaN offset could not be subtracted from the position again.
  if (!Finite(magnetude) || !std::isfinite(duration) || !std::isfinite(motion))
    throw engine::ArgumentError("A shake needs a finite magnitude, duration and motion");
  Shake shake;
  shake._transform = transform;
  shake.magnetude = magnetude;
  shake.duration = duration;
  shake.motion = motion;
  shake.isSexy = isSexy;
  shake.isIgnoreTimeScale = isIgnoreTimeScale;
  shake.easeStyle = easeStyle;
  return Instance().StartRoutine(Run(shake));
}

void PerlinShaker::Begin(Shake& shake) {
  shake.lifeTime = shake.age = shake.duration;
  shake.offset = engine::Vector3::zero();
  for (engine::Vector2& seed : shake.seeds)
    seed = {engine::Random::Range(-1.0f, 1.0f) * 10.0f, engine::Random::Range(-1.0f, 1.0f) * 10.0f};
  // One random direction per axis, as a unit vector times motion, so the three noise tracks drift
  // different ways at the same speed.
  for (engine::Vector2& scroll : shake.scrolls) {
    const float a = engine::Random::Range(0.0f, kFullTurn);
    scroll = engine::Vector2(std::cos(a), std::sin(a)) * shake.motion;
  }
}

engine::Vector3 PerlinShaker::Advance(Shake& shake) {
  const float dt =
      shake.isIgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  shake.age -= dt;
  // 1 falling to 0: the step that runs past the end must not extrapolate the fade, which
  // for a shake shorter than a frame would throw the transform far beyond the magnitude.
  const float u = std::max(shake.age / shake.lifeTime, 0.0f);
  // The fade is the remaining share of life times its eased value, so it reaches 0 with u whatever
  // the ease style.
  const float k = u * EaseUtility::EasedLerp(0.0f, 1.0f, u, shake.easeStyle);
  float n[3];
  for (int i = 0; i < 3; ++i) {
    const engine::Vector2 scroll = shake.isSexy ? shake.scrolls[i] * k : shake.scrolls[i];
    shake.seeds[i] += scroll * dt;
    n[i] = engine::PerlinNoise(shake.seeds[i].x, shake.seeds[i].y);
  }
  // Noise is centred on 0.5, so it is shifted and doubled to swing both ways: a sample of 0.75 at
  // full fade gives 0.25 x 2 = 0.5 of the magnitude.
  const engine::Vector3 centred{n[0] - 0.5f, n[1] - 0.5f, n[2] - 0.5f};
  return engine::Vector3::Scale(centred * (k * 2.0f), shake.magnetude);
}

// The Shake is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once ShakePosition returns.
engine::Enumerator PerlinShaker::Run(Shake shake) {
  Begin(shake);
  for (;;) {
    engine::Transform* target = shake._transform.get();
    // Testing the age before Advance keeps a duration of 0 from becoming a division by zero. The
    // target is fetched anew on each step because it may vanish between frames.
    if (target == nullptr || shake.age <= 0.0f) {
      if (target != nullptr) target->SetPosition(target->position() - shake.offset);
      co_return;
    }
    target->SetPosition(target->position() - shake.offset);
    shake.offset = Advance(shake);
    target->SetPosition(target->position() + shake.offset);
    co_yield nullptr;
  }
}

}  // namespace util
