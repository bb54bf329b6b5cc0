/*
 * Animates the coin label towards the current balance. OnStart takes the coin record once, after
 * asking for injection if the currency system is missing. From then on each fixed step polls that
 * record and compares it with lastAmount.
 */
#include "game/ui/UI_CurrencyBar.h"

#include <string_view>

#include "economy/Currency.h"
#include "engine/log/Log.h"
#include "framework/ApplicationController.h"
#include "game/MainGamePlayData.h"
#include "viewsystem/ViewController.h"

namespace game {

void UI_CurrencyBar::OnStart() {
  if (!currencySystem) {
    if (fw::ApplicationController* application = fw::ApplicationController::Instance()) {
      application->ResolveInjection(*this);
    }
  }
  if (!currencySystem) {
    engine::Log::Error("UI_CurrencyBar has no currency system", this);
    return;
  }
  currency = currencySystem->GetCurrency(eco::Currency::Type::Coin);
}

void UI_CurrencyBar::OnFixedStep() {
  if (currency == nullptr || !InCountingState()) return;
  const std::int32_t balance = currency->amount();
  if (balance == lastAmount) return;
  // Stored before the label is looked up, so a missing label is logged once per change of balance
  // and not at every step. Starting from -1, a balance of 0 also counts as a change and is shown.
  lastAmount = balance;
  util::JuicyText* label = juicyText.get();
  if (label == nullptr) {
    engine::Log::Error("UI_CurrencyBar has no juicyText", this);
    return;
  }
  label->SetNumberAnimation(balance, kCountDuration, "", "", 0.0f);
}

bool UI_CurrencyBar::InCountingState() {
  const vs::ViewController* views = vs::ViewController::Instance.get();
  if (views == nullptr || views->currentViewState == nullptr) return false;
  const std::string_view state = views->currentViewState->name;
  return state == "Welcome" || state == "Result";
}

}  // namespace game
