#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Time.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/UI_MessageBox.h"
#include "utility/GlobalTimer.h"

namespace game {

namespace {

constexpr float kFallbackFrameTime = 1.0f / 60.0f;
constexpr double kLongestShownSeconds = 1e9;

bool PositiveFinite(float value) {
  return std::isfinite(value) && value > 0.0f;
}

// The countdown's length: autoLeaveTime, or none at all when it is no finite number of 0 or more.
float CountdownLength() {
  if (std::isfinite(UI_MessageBox::autoLeaveTime) && UI_MessageBox::autoLeaveTime >= 0.0f) {
    return UI_MessageBox::autoLeaveTime;
  }
  engine::Log::Warning("UI_MessageBox.autoLeaveTime is no finite number of 0 or more; closing now");
  return 0.0f;
}

engine::LocalizationParams* ParameterHolder(engine::LocalizedText& text) {
  engine::SceneObject& object = text.sceneObject();
  auto* holder = object.GetComponent<engine::LocalizationParams>();
  return holder != nullptr ? holder : &object.AddComponent<engine::LocalizationParams>();
}

}  // namespace

float UI_MessageBox::CountdownStep(float frameTime, float realFrameTime) {
  if (PositiveFinite(frameTime)) return frameTime;
  if (PositiveFinite(realFrameTime)) return realFrameTime;
  return kFallbackFrameTime;
}

std::string UI_MessageBox::CountdownText(double remaining) {
  if (!(remaining > 0.0)) return "1";
  const double whole = std::trunc(std::clamp(remaining, 0.0, kLongestShownSeconds));
  return std::to_string(static_cast<std::int64_t>(whole) + 1);
}

engine::Enumerator UI_MessageBox::AutoClose(engine::Ref<engine::LocalizedText> localize,
                                            engine::Ref<engine::Button> closeBtn) {
  // In double: a float past about 500000 seconds no longer changes by a 60th of a second, and
  // such a countdown would never end.
  double remaining = CountdownLength();
  engine::Ref<engine::LocalizationParams> holder;
  if (localize) {
    localize->SetTerm(autoCloseTextTerm);
    holder = ParameterHolder(*localize);
  }
  while (remaining > 0.0) {
    remaining -= CountdownStep(util::GlobalTimer::deltaTime(), engine::Time::unscaledDeltaTime());
    if (holder) holder->SetParameterValue("times", CountdownText(remaining));
    co_yield nullptr;
  }
  if (holder) holder->SetParameterValue("times", "0");
  co_yield nullptr;
  co_yield nullptr;
  // Cleared first: the submit's listener may show the box again and start a new countdown.
  AutoCloseRoutine = {};
  if (closeBtn) closeBtn->OnSubmit();
}

}  // namespace game
