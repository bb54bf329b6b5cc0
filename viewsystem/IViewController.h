/*
 * Sets out the calls by which game code changes the full page and shows or leaves overlays. Each
 * of these requests has two forms: one returns a handle to a routine, and one, with a name ending
 * in Base, returns the Enumerator whose steps a runner has to advance. Default arguments follow
 * the static type of the call, so a call through this interface uses the values written here,
 * whatever an override declares.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "viewsystem/OverlayPageStatus.h"
#include "viewsystem/PlatformOption.h"

namespace vs {

struct ViewPage;

// What the game asks of the view controller: full-page changes and overlays.
class IViewController {
 public:
  // Callables of up to 64 bytes are kept in place: making, copying and passing a request's
  // callbacks allocates nothing.
  using Callback = engine::InplaceFunction<void()>;

  virtual ~IViewController() = default;

  // Flags, to be tested with HasAnyPlatform; Nothing is 0 and so matches no set.
  virtual PlatformOption platform() const = 0;
  virtual bool IsOverlayTransition() const = 0;
  // Time scale is respected by default here, while a page changer passes true unless told
  // otherwise.
  virtual engine::RoutineHandle ShowOverlayViewPage(const std::string& viewPageName,
                                                    bool RePlayOnShowWhileSamePage = false,
                                                    Callback OnStart = {}, Callback OnChanged = {},
                                                    Callback OnComplete = {},
                                                    bool ignoreTimeScale = false) = 0;
  // The page is a plain pointer with no shared ownership, so it has to outlive the returned
  // Enumerator.
  virtual engine::Enumerator ShowOverlayViewPageBase(ViewPage* vp, bool RePlayOnShowWhileSamePage,
                                                     Callback OnStart, Callback OnChanged,
                                                     Callback OnComplete, bool ignoreTimeScale) = 0;
  virtual engine::RoutineHandle LeaveOverlayViewPage(const std::string& viewPageName,
                                                     float tweenTimeIfNeed = 0.4f,
                                                     Callback OnComplete = {},
                                                     bool ignoreTransition = false,
                                                     bool ignoreTimeScale = false,
                                                     bool waitForShowFinish = false) = 0;
  // The slot's status is taken as a shared_ptr by value, so the routine can keep it alive across
  // its steps.
  virtual engine::Enumerator LeaveOverlayViewPageBase(
      std::shared_ptr<OverlayPageStatus> overlayPageState, float tweenTimeIfNeed,
      Callback OnComplete, bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) = 0;
  virtual engine::RoutineHandle ChangePage(const std::string& targetViewPageName,
                                           Callback OnStart = {}, Callback OnChanged = {},
                                           Callback OnComplete = {},
                                           bool AutoWaitPreviousPageFinish = false,
                                           bool ignoreTimeScale = false) = 0;
  // Takes the name by value, since later steps may run after the caller's string is gone.
  virtual engine::Enumerator ChangePageBase(std::string viewPageName, Callback OnStart,
                                            Callback OnChanged, Callback OnComplete,
                                            bool ignoreTimeScale) = 0;
  virtual void TryLeaveAllOverlayPage() = 0;
  virtual bool HasOverlayPageLive() const = 0;
  // Whether an overlay slot with this key is live.
  virtual bool IsOverPageLive(std::string_view viewPageName) const = 0;
  // The overlay keys of the live slots.
  virtual std::vector<std::string> GetCurrentOverpageNames() const = 0;
};

}  // namespace vs
