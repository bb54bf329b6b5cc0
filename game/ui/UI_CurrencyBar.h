#pragma once

#include <cstdint>
#include <memory>

#include "economy/CurrencyStatus.h"
#include "economy/CurrencySystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "utility/JuicyText.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace game {

class MainGamePlayData;

// The coin counter, and where the payout's coins fly to. While the view controller's current
// state is "Welcome" or "Result" it counts up to the coin balance at every fixed step; in any
// other state it stays where it was and catches up when one of those comes back.
class UI_CurrencyBar : public engine::Component,
                       public vs::IViewElementInjectable,
                       public vs::IViewElementLifeCycle {
 public:
  static constexpr float kCountDuration = 0.2f;

  engine::Ref<MainGamePlayData> gamePlayData;       // injection point, not read
  engine::Ref<eco::CurrencySystem> currencySystem;  // injection point
  engine::Ref<util::JuicyText> juicyText;
  std::int32_t lastAmount = -1;
  std::shared_ptr<eco::CurrencyStatus> currency;  // the coin record, taken at start

  // A bar made by the view system, which injects nothing, asks the application controller
  // for its injection points first. Without a currency system or a coin record the fault is
  // logged and the counter stays still.
  void OnStart() override;
  void OnFixedStep() override;

  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override {}
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}

 private:
  // The view controller's current state is one the counter runs in.
  static bool InCountingState();
};

}  // namespace game
