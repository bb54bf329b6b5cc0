#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "utility/GlobalTimerSetting.h"
#include "utility/SceneSingleton.h"

namespace util {

// The process-wide clock service: the frame and fixed-step times game code reads, a
// whole-second stamp that follows the device clock (UTC+8 wall-clock seconds), and named
// countdown timers that complete at a stamp. Main thread only.
class GlobalTimer : public SceneSingleton<GlobalTimer> {
 public:
  // A named countdown to a stamp.
  class Timer {
   public:
    Timer(std::string id, std::int32_t completeTimeStamp,
          std::function<void(std::int32_t)> OnUpdate, std::function<void()> OnComplete);

    // Seconds until the stamp; 0 once it has been reached.
    std::int32_t LeftTime() const;
    // One tick: reports the time left, and completes once it is 0. Finished timers do nothing.
    void Update();
    // Ends the timer without completing it; later calls do nothing.
    void Dispose();

    std::string id;
    std::function<void()> OnComplete;
    std::function<void(std::int32_t)> OnUpdate;
    bool Finished = false;
    std::int32_t completeTimeStamp = 0;

   private:
    bool disposed = false;
  };

  // The frame time at the timer's latest frame step (0 before the first). Makes the timer on
  // first use.
  static float deltaTime();
  // The fixed-step time at the timer's latest fixed step (0 before the first).
  static float fixedDeltaTime();
  // The stamp in whole seconds; read from the device clock when it is still 0.
  static std::int32_t CurrentTimeStamp();

  // A new timer, ticked once at once, or nullptr (with an error) when the id is taken, unless
  // AutoRenew replaces the existing one.
  static std::shared_ptr<Timer> RegisteTimer(const std::string& id, std::int32_t completeTimeStamp,
                                             std::function<void(std::int32_t)> OnUpdate,
                                             std::function<void()> OnComplete,
                                             bool AutoRenew = false);
  // Disposes the timer with this id (its OnComplete is not called) and registers a new one.
  static std::shared_ptr<Timer> RenewTimer(const std::string& id, std::int32_t completeTimeStamp,
                                           std::function<void(std::int32_t)> OnUpdate,
                                           std::function<void()> OnComplete);
  static std::shared_ptr<Timer> RenewTimer(const Timer& counter, std::int32_t completeTimeStamp,
                                           std::function<void(std::int32_t)> OnUpdate,
                                           std::function<void()> OnComplete);

  void UpdateTimeStampToSystemTime();

  void OnCreated() override;
  void OnFrameStep() override;
  void OnLateStep() override;
  void OnFixedStep() override;
  void OnApplicationFocus(bool focused) override;

  // Called when the application regains focus.
  std::function<void()> OnResume;

 private:
  std::shared_ptr<Timer> Registe(const std::string& id, std::int32_t completeTimeStamp,
                                 std::function<void(std::int32_t)> OnUpdate,
                                 std::function<void()> OnComplete, bool AutoRenew);
  std::shared_ptr<Timer> Renew(const std::string& id, std::int32_t completeTimeStamp,
                               std::function<void(std::int32_t)> OnUpdate,
                               std::function<void()> OnComplete);

  float _deltaTime = 0.0f;
  float _fixedDeltaTime = 0.0f;
  engine::Ref<GlobalTimerSetting> setting;
  GlobalTimerSetting defaults_;
  float tempRegulateRate = 0.0f;
  // Registration order. A renewed timer leaves an empty entry while the frame's ticks run, so
  // the pass keeps its place; the late step sweeps them out with the finished ones.
  std::vector<std::shared_ptr<Timer>> allTimer;

  static inline double _currentTimeStamp = 0.0;
};

}  // namespace util
