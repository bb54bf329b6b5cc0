#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "utility/EaseStyle.h"

namespace engine {
class ParticleEffect;
class RectTransform;
class Shadow;
class Text;
class Transform;
}  // namespace engine

namespace util {

// Makes a label's text changes pop: the new text starts large and transparent and eases to
// its normal size and full opacity. It also counts numbers to a target, popping at every
// change. Both run on the shared RoutineManager, so hiding the label does not stop them.
class JuicyText : public engine::Component {
 public:
  enum class ScaleTarget : std::int32_t { Self = 0, Parent = 1 };

  JuicyText() = default;
  // A copy starts with no running pop or count: those of the original stay its own, and the
  // copy's next request must not stop them.
  JuicyText(const JuicyText& other);

  void OnCreated() override;

  void SetTextInstant(std::string text);
  void ClearTextInstant();
  void SetTextColor(engine::Color color);

  // Pops to `text` with the component's own settings.
  engine::RoutineHandle SetTextAnimation(std::string text);
  // Replaces the running pop. ArgumentError for a duration that is not finite; one too small
  // to divide by lands at once, like 0.
  engine::RoutineHandle SetTextAnimation(std::string text, engine::Vector3 startScale,
                                         float animationDuration, EaseStyle animationEaseType);
  // Pops the current text again.
  engine::RoutineHandle PlayAnimation(engine::Vector3 startScale, float animationDuration,
                                      EaseStyle animationEaseType);
  // Counts from the number shown (0 when the text is not a whole number) to `number` over
  // `numberDuration` seconds, after `delay` seconds, popping at every change of the floored
  // value; ends on exactly `number`. A duration of 0 or less, or too small to divide by, jumps
  // to the target.
  // ArgumentError for a duration or delay that is not finite.
  engine::RoutineHandle SetNumberAnimation(std::int32_t number, float numberDuration,
                                           std::string extraTextInFront, std::string extraTextInEnd,
                                           float delay);

  ScaleTarget scaleTarget = ScaleTarget::Self;
  engine::Ref<engine::Text> _textComponent;
  engine::Ref<engine::Shadow> shadow;
  engine::Color initShadowColor;
  engine::Vector3 startScale{2.0f, 2.0f, 2.0f};
  float animationDuration = 0.5f;
  EaseStyle animationEaseType = EaseStyle::CubicEaseOut;
  engine::RoutineHandle currentTextRoutine;
  engine::RoutineHandle currentNumberRoutine;
  engine::Ref<engine::ParticleEffect> _particleToPlay;
  bool isChangeOpacity = true;
  EaseStyle numberEaseType = EaseStyle::CubicEaseInOut;

 private:
  struct PopSettings {
    engine::Vector3 startScale;
    float duration = 0.0f;
    EaseStyle ease = EaseStyle::Linear;
  };

  engine::Text* TextComponent();
  engine::Transform* ScaleTransform() const;
  void BeginPop(const std::string& text, const PopSettings& pop);
  void ApplyView(float progress, const PopSettings& pop);

  static engine::Enumerator Pop(engine::Ref<JuicyText> label, std::string text, PopSettings pop);
  static engine::Enumerator Count(engine::Ref<JuicyText> label, std::int32_t target,
                                  float numberDuration, std::string front, std::string end,
                                  float delay);

  // The own UI rectangle, cached when the component is created.
  engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace util
