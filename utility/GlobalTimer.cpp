/*
 * Keeps a shared time stamp and ticks the registered countdown timers against it. The frame step
 * first moves the stamp on, then ticks the list, and from time to time sets the stamp to the
 * system time again; the late step removes finished and emptied entries. Renew empties the old
 * entry and leaves adding the new one to Registe. The stamp is static while the list belongs to
 * the instance, so LeftTime needs no instance.
 */
#include "utility/GlobalTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "utility/Utility.h"

namespace util {

GlobalTimer::Timer::Timer(std::string id_, std::int32_t completeTimeStamp_,
                          std::function<void(std::int32_t)> onUpdate,
                          std::function<void()> onComplete)
    : id(std::move(id_)),
      OnComplete(std::move(onComplete)),
      OnUpdate(std::move(onUpdate)),
      completeTimeStamp(completeTimeStamp_) {}

// With a completion stamp of 100, a current stamp of 97 leaves 3, and 100 or 105 leaves 0.
std::int32_t GlobalTimer::Timer::LeftTime() const {
  const std::int32_t now = CurrentTimeStamp();
  return now >= completeTimeStamp ? 0 : completeTimeStamp - now;
}

// OnUpdate also gets the final tick: at the stamp it is called with 0, before OnComplete.
void GlobalTimer::Timer::Update() {
  if (Finished) return;
  if (OnUpdate) OnUpdate(LeftTime());
  if (LeftTime() > 0) return;
  if (OnComplete) OnComplete();
  Finished = true;
}

// Only marks the timer: its list entry stays until Renew empties it or the late step sweeps it.
void GlobalTimer::Timer::Dispose() {
  if (disposed) return;
  completeTimeStamp = 0;
  Finished = true;
  disposed = true;
}

float GlobalTimer::deltaTime() {
  return Instance()._deltaTime;
}

float GlobalTimer::fixedDeltaTime() {
  return Instance()._fixedDeltaTime;
}

std::int32_t GlobalTimer::CurrentTimeStamp() {
  if (_currentTimeStamp == 0.0) _currentTimeStamp = Utility::GetTimeStamp();
  // The fraction is dropped for the caller only. The double keeps it, so short frames add up: 97.6
  // + 0.5 turns 97 into 98.
  return static_cast<std::int32_t>(std::trunc(_currentTimeStamp));
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RegisteTimer(
    const std::string& id, std::int32_t completeTimeStamp,
    std::function<void(std::int32_t)> OnUpdate, std::function<void()> OnComplete, bool AutoRenew) {
  return Instance().Registe(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete),
                            AutoRenew);
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(
    const std::string& id, std::int32_t completeTimeStamp,
    std::function<void(std::int32_t)> OnUpdate, std::function<void()> OnComplete) {
  return Instance().Renew(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(
    const Timer& counter, std::int32_t completeTimeStamp,
    std::function<void(std::int32_t)> OnUpdate, std::function<void()> OnComplete) {
  // The id is copied because Renew may destroy the old timer, and the id inside it, before Registe
  // uses the id.
  return RenewTimer(std::string(counter.id), completeTimeStamp, std::move(OnUpdate),
                    std::move(OnComplete));
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::Registe(const std::string& id,
                                                         std::int32_t completeTimeStamp,
                                                         std::function<void(std::int32_t)> OnUpdate,
                                                         std::function<void()> OnComplete,
                                                         bool AutoRenew) {
  // Finished timers count until the late step removes them.
  const bool taken = std::ranges::any_of(
      allTimer, [&](const std::shared_ptr<Timer>& timer) { return timer && timer->id == id; });
  if (taken) {
    if (AutoRenew) return Renew(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
    engine::Log::Error("Counter with given id is already exist!", this);
    return nullptr;
  }
  auto timer =
      std::make_shared<Timer>(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
  // Added before the first tick, so a callback run by that tick already finds the id taken. If the
  // stamp has been reached, the caller gets a finished timer.
  allTimer.push_back(timer);
  timer->Update();
  return timer;
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::Renew(const std::string& id,
                                                       std::int32_t completeTimeStamp,
                                                       std::function<void(std::int32_t)> OnUpdate,
                                                       std::function<void()> OnComplete) {
  const auto found = std::ranges::find_if(
      allTimer, [&](const std::shared_ptr<Timer>& timer) { return timer && timer->id == id; });
  if (found != allTimer.end()) {
    (*found)->Dispose();
    found->reset();
  }
  // The emptied entry no longer matches the id, so Registe adds the new timer instead of coming
  // back here.
  return Registe(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete), true);
}

void GlobalTimer::UpdateTimeStampToSystemTime() {
  _currentTimeStamp = Utility::GetTimeStamp();
}

void GlobalTimer::OnCreated() {
  // A missing setting asset means the defaults, without a message.
  setting =
      dynamic_cast<GlobalTimerSetting*>(engine::World::Get().assets().Find("GlobalTimerSetting"));
  UpdateTimeStampToSystemTime();
}

void GlobalTimer::OnFrameStep() {
  const GlobalTimerSetting& current = setting ? *setting : defaults_;
  _deltaTime = engine::Time::deltaTime();
  tempRegulateRate += _deltaTime;
  // In this mode the stamp follows frame time and can drift from the system clock until the reset
  // at the end of this step.
  if (current.refreshTimeMethod == RefreshTimeMethod::EngineDeltaTime)
    _currentTimeStamp += _deltaTime;
  else
    UpdateTimeStampToSystemTime();
  // Last to first; entries added meanwhile were ticked when they were registered. A callback
  // that destroys this timer ends the pass: a destroyed service ticks nothing more.
  const engine::Ref<GlobalTimer> self(this);
  for (std::size_t i = allTimer.size(); i-- > 0 && self;) {
    // Callbacks run between iterations, so the index is checked against the present size.
    if (i >= allTimer.size()) continue;
    // The local copy keeps the timer alive when its own callback renews it and so empties the
    // entry.
    if (std::shared_ptr<Timer> timer = allTimer[i]) timer->Update();
  }
  if (!self) return;
  // With a rate of 10, the stamp is read anew in the first frame whose sum exceeds 10. This
  // follows the ticks, so the timers meet the corrected stamp in the next frame.
  if (tempRegulateRate > static_cast<float>(current.RegulateRateIfDelta)) {
    UpdateTimeStampToSystemTime();
    tempRegulateRate = 0.0f;
  }
}

void GlobalTimer::OnLateStep() {
  std::erase_if(allTimer,
                [](const std::shared_ptr<Timer>& timer) { return !timer || timer->Finished; });
}

void GlobalTimer::OnFixedStep() {
  _fixedDeltaTime = engine::Time::fixedDeltaTime();
}

void GlobalTimer::OnApplicationFocus(bool focused) {
  if (!focused) return;
  // The stamp is refreshed first so that OnResume sees the present time; overdue timers complete
  // at the next frame step.
  UpdateTimeStampToSystemTime();
  if (OnResume) OnResume();
}

}  // namespace util
