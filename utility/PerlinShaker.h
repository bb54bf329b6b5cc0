#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "utility/EaseStyle.h"

namespace util {

// Shakes a transform's position with smooth noise that fades out over the shake's duration.
// Each step takes back its previous offset before adding the next, so the transform ends
// where it would be without the shake, keeping any motion applied meanwhile. The shakes run
// on one host object "PerlinShaker", made on first use and kept across scene loads.
class PerlinShaker : public engine::Component {
 public:
  static PerlinShaker& Instance();

  // Starts a shake of up to `magnetude` per axis for `duration` seconds; `motion` is the
  // noise scroll speed, which fades with the shake when isSexy. ArgumentError for a missing
  // transform or a value that is not finite; a duration of 0 or less ends at once.
  static engine::RoutineHandle ShakePosition(engine::Transform& transform,
                                             engine::Vector3 magnetude, float duration,
                                             float motion, bool isSexy = false,
                                             bool isIgnoreTimeScale = false,
                                             EaseStyle easeStyle = EaseStyle::QuadEaseOut);

 private:
  // One shake's working values.
  struct Shake {
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 magnetude;
    float duration = 0.0f;
    float motion = 0.0f;
    bool isSexy = false;
    bool isIgnoreTimeScale = false;
    EaseStyle easeStyle = EaseStyle::QuadEaseOut;
    float lifeTime = 0.0f;
    float age = 0.0f;
    engine::Vector3 offset;
    std::array<engine::Vector2, 3> seeds;
    std::array<engine::Vector2, 3> scrolls;
  };

  static engine::Enumerator Run(Shake shake);
  static void Begin(Shake& shake);
  // Moves the noise on by one frame and returns the new offset.
  static engine::Vector3 Advance(Shake& shake);

  static inline engine::Ref<PerlinShaker> _instance;
};

}  // namespace util
