/*
 * Animates a label's text changes with coroutines on the shared RoutineManager. SetTextAnimation
 * starts Pop, which calls BeginPop once and then ApplyView frame by frame; SetNumberAnimation
 * starts Count, which calls SetTextAnimation whenever the floored number changes. Pops and counts
 * have separate handles, so a new request replaces only the running routine of its own kind. Both
 * routines hold a Ref to the label and end once it is gone. Without a manager the final text and
 * look are applied at once.
 */
#include "utility/JuicyText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "utility/EaseUtility.h"
#include "utility/RoutineManager.h"

namespace util {

namespace {

constexpr std::string_view kSpace = " \t\n\v\f\r";

// A whole number with optional surrounding white space and sign, or 0.
std::int32_t ParseWholeNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars accepts a minus sign but no plus sign.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12 pts" gives 0, and so does 3000000000, which does not fit
  // 32 bits.
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

std::int64_t FloorToInteger(float value) {
  constexpr double kLimit = 9.0e18;
  const double floored = std::floor(static_cast<double>(value));
  // Converting a double outside the integer's range is undefined, so values are held within
  // 9.0e18, just under the 64-bit maximum of about 9.22e18. The negated test also catches NaN.
  if (!(floored > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (floored > kLimit) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(floored);
}

// Callers check before they stop a running routine, so a rejected value leaves the current
// animation going.
void CheckFinite(float value, const char* what) {
  if (!std::isfinite(value)) {
    throw engine::ArgumentError(std::string("JuicyText needs a finite ") + what + ", not " +
                                std::to_string(value));
  }
}

}  // namespace

// Members are copied by hand: a field added to the class must be added here too, or copies get its
// default.
JuicyText::JuicyText(const JuicyText& other)
    : engine::Component(other),
      scaleTarget(other.scaleTarget),
      _textComponent(other._textComponent),
      shadow(other.shadow),
      initShadowColor(other.initShadowColor),
      startScale(other.startScale),
      animationDuration(other.animationDuration),
      animationEaseType(other.animationEaseType),
      _particleToPlay(other._particleToPlay),
      isChangeOpacity(other.isChangeOpacity),
      numberEaseType(other.numberEaseType),
      rectTransform_(other.rectTransform_) {}

void JuicyText::OnCreated() {
  rectTransform_ = GetComponent<engine::RectTransform>();
  // References that are already set win; only missing ones are looked up.
  if (!_textComponent) _textComponent = GetComponent<engine::Text>();
  if (!shadow) shadow = GetComponent<engine::Shadow>();
  // Taken before any pop of this component fades the shadow, as this is the full colour ApplyView
  // fades up to.
  if (engine::Shadow* live = shadow.get()) initShadowColor = live->effectColor();
}

engine::Text* JuicyText::TextComponent() {
  if (!_textComponent && attached()) _textComponent = GetComponent<engine::Text>();
  return _textComponent.get();
}

engine::Transform* JuicyText::ScaleTransform() const {
  // There may be no parent, so callers test the result for null.
  if (scaleTarget == ScaleTarget::Parent) return transform().parent();
  if (engine::RectTransform* own = rectTransform_.get()) return own;
  return &transform();
}

void JuicyText::SetTextInstant(std::string text) {
  if (engine::Text* label = TextComponent()) label->SetText(std::move(text));
}

void JuicyText::ClearTextInstant() {
  SetTextInstant("");
}

void JuicyText::SetTextColor(engine::Color color) {
  if (engine::Text* label = TextComponent()) label->SetColor(color);
}

engine::RoutineHandle JuicyText::SetTextAnimation(std::string text) {
  return SetTextAnimation(std::move(text), startScale, animationDuration, animationEaseType);
}

engine::RoutineHandle JuicyText::SetTextAnimation(std::string text, engine::Vector3 scale,
                                                  float duration, EaseStyle ease) {
  CheckFinite(duration, "pop duration");
  // A duration too small to divide by would scale to infinity for a frame: it lands at once.
  if (!std::isfinite(1.0f / duration)) duration = 0.0f;
  RoutineManager* manager = RoutineManager::Instance();
  // Two pops at once would both write the scale and alpha every frame, so the old one is stopped
  // first.
  if (manager != nullptr && currentTextRoutine.running()) {
    manager->StopRoutine(currentTextRoutine);
  }
  if (engine::ParticleEffect* particle = _particleToPlay.get()) particle->Play();
  const PopSettings pop{scale, duration, ease};
  if (manager == nullptr) {
    // Shutting down: nothing can animate, so the text lands at once.
    BeginPop(text, pop);
    ApplyView(1.0f, pop);
    currentTextRoutine = {};
    return {};
  }
  currentTextRoutine =
      manager->StartRoutine(Pop(engine::Ref<JuicyText>(this), std::move(text), pop));
  return currentTextRoutine;
}

engine::RoutineHandle JuicyText::PlayAnimation(engine::Vector3 scale, float duration,
                                               EaseStyle ease) {
  engine::Text* label = TextComponent();
  return SetTextAnimation(label != nullptr ? label->text() : std::string(), scale, duration, ease);
}

void JuicyText::BeginPop(const std::string& text, const PopSettings& pop) {
  if (engine::Text* label = TextComponent()) {
    label->SetText(text);
    engine::Color color = label->color();
    // ApplyView raises the alpha again before Pop first yields, to 1 when isChangeOpacity is off.
    color.a = 0.0f;
    label->SetColor(color);
  }
  if (engine::Transform* target = ScaleTransform()) target->SetLocalScale(pop.startScale);
}

void JuicyText::ApplyView(float progress, const PopSettings& pop) {
  const float eased = EaseUtility::EasedLerp(0.0f, 1.0f, progress, pop.ease);
  if (engine::Transform* target = ScaleTransform()) {
    // Moves from the start scale to 1: a start of 2 at eased 0.75 gives 2 + (1 - 2) * 0.75 = 1.25.
    target->SetLocalScale(pop.startScale + (engine::Vector3::one() - pop.startScale) * eased);
  }
  if (engine::Text* label = TextComponent()) {
    engine::Color color = label->color();
    color.a = isChangeOpacity ? eased : 1.0f;
    label->SetColor(color);
  }
  if (engine::Shadow* effect = shadow.get()) {
    // Starts from the recorded colour, not the current one, so repeated pops cannot wear the
    // shadow down. Its alpha follows plain progress, while the label's follows the eased value.
    engine::Color color = initShadowColor;
    if (isChangeOpacity) color.a = engine::Mathf::Lerp(0.0f, initShadowColor.a, progress);
    effect->SetEffectColor(color);
  }
}

// Static, with parameters taken by value, because the coroutine outlives the call that starts it.
engine::Enumerator JuicyText::Pop(engine::Ref<JuicyText> label, std::string text, PopSettings pop) {
  if (JuicyText* self = label.get()) self->BeginPop(text, pop);
  float progress = 0.0f;
  // The label can be destroyed between frames, so the reference is read again on each pass.
  while (JuicyText* self = label.get()) {
    // Progress counts seconds here. A duration of 0 or less passes this test on the first round,
    // so the division below never sees it.
    if (progress >= pop.duration) {
      self->ApplyView(1.0f, pop);
      co_return;
    }
    progress += engine::Time::deltaTime();
    self->ApplyView(progress / pop.duration, pop);
    co_yield nullptr;
  }
}

engine::RoutineHandle JuicyText::SetNumberAnimation(std::int32_t number, float numberDuration,
                                                    std::string extraTextInFront,
                                                    std::string extraTextInEnd, float delay) {
  CheckFinite(numberDuration, "count duration");
  CheckFinite(delay, "count delay");
  RoutineManager* manager = RoutineManager::Instance();
  if (manager != nullptr && currentNumberRoutine.running()) {
    manager->StopRoutine(currentNumberRoutine);
  }
  if (manager == nullptr) {
    SetTextAnimation(extraTextInFront + std::to_string(number) + extraTextInEnd);
    currentNumberRoutine = {};
    return {};
  }
  currentNumberRoutine =
      manager->StartRoutine(Count(engine::Ref<JuicyText>(this), number, numberDuration,
                                  std::move(extraTextInFront), std::move(extraTextInEnd), delay));
  return currentNumberRoutine;
}

engine::Enumerator JuicyText::Count(engine::Ref<JuicyText> label, std::int32_t target,
                                    float numberDuration, std::string front, std::string end,
                                    float delay) {
  if (delay != 0.0f) co_yield engine::WaitSeconds{delay};
  // Read only after the delay: the label may be gone by then, and the count starts from the text
  // shown at that moment.
  JuicyText* self = label.get();
  if (self == nullptr) co_return;
  engine::Text* shown = self->TextComponent();
  const std::int32_t start = shown != nullptr ? ParseWholeNumber(shown->text()) : 0;
  const float rate = 1.0f / numberDuration;
  float progress = 0.0f;
  std::int64_t last = start;
  // A duration of 0 or less, or one too small to divide by, jumps to the target.
  while (std::isfinite(rate) && rate > 0.0f) {
    progress += rate * engine::Time::deltaTime();
    const std::int64_t n = FloorToInteger(EaseUtility::EasedLerp(
        static_cast<float>(start), static_cast<float>(target), progress, self->numberEaseType));
    // Each pop throws the label back to its start scale, so one is started only when the number
    // moves: 3.2 and 3.7 both show 3.
    if (n != last) {
      last = n;
      self->SetTextAnimation(front + std::to_string(n) + end);
    }
    co_yield nullptr;
    self = label.get();
    if (self == nullptr) co_return;
    if (progress > 1.0f) break;
  }
  // Built from the integer because a float cannot hold every whole number above 16777216: a target
  // of 16777217 would show as 16777216.
  self->SetTextAnimation(front + std::to_string(target) + end);
}

}  // namespace util
