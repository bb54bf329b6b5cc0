/*
 * Checks a coin counter on pages run by a real view controller. Tests credit coins to a currency
 * system, let time pass, and read the text shown and `lastAmount`. The two move differently:
 * `lastAmount` takes the new balance at the fixed step that notices it, while the text runs
 * towards it over two tenths of a second. A page has to be shown first, since the counter works
 * only in some page states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencySystem.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/InjectAttribute.h"
#include "game/RegisterTypes.h"
#include "game/ui/UI_CurrencyBar.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewController.h"

namespace game {
namespace {

using eco::Currency;

// The "currencybar" fixture: one counter on a page of each state ("Welcome", "Result", "Shop"),
// with the coin balance of a currency system of its own.
class UI_CurrencyBarTest : public ::testing::Test {
 protected:
  UI_CurrencyBarTest() {
    w.Load("currencybar");
    w.world.scenes().LoadScene("Tests/CurrencyBar/Scene");
    w.Frames(2);  // the view controller builds its tables and the injection table
    currencies =
        dynamic_cast<eco::CurrencySystem*>(w.world.assets().Find("CurrencyBar/CurrencySystem"));
    // ASSERT macros cannot be used in a constructor, so a fixture that lacks a part is reported by
    // throwing, before a test could use a null pointer.
    if (currencies == nullptr) throw engine::InvalidOperationError("no CurrencyBar/CurrencySystem");
    currencies->Init();
    bar = vs::ViewController::Instance->GetInjectionInstance<UI_CurrencyBar>();
    if (bar == nullptr) throw engine::InvalidOperationError("no counter in the injection table");
    // Set by hand so that the counter reads the same balance that Credit changes.
    bar->currencySystem = currencies;
  }

  // Changes to `page` and runs until the change has ended.
  void Show(const std::string& page) {
    const auto changer = vs::ViewControllerBase::FullPageChanger();
    changer->SetPage(page).SetWaitPreviousPageFinish(true);
    changer->Show();
    // A failed ASSERT here returns from Show only; the calling test carries on with the page
    // change unfinished.
    ASSERT_TRUE(w.RunUntil([] { return !vs::ViewController::Instance->IsPageTransition(); }, 2.0));
  }
  void Credit(int coins) { currencies->AddCurrency(Currency::Type::Coin, coins, ""); }
  std::string shown() const { return bar->juicyText->_textComponent->text(); }

  GameWorld w;
  eco::CurrencySystem* currencies = nullptr;
  UI_CurrencyBar* bar = nullptr;
};

TEST_F(UI_CurrencyBarTest, TheFirstStepCountsToTheBalanceEvenWhenItIsZero) {
  // The start value -1 differs from a balance of 0, which is why an empty balance still counts as
  // a change. The text is set to 5 below so that the count down to 0 can be seen.
  EXPECT_EQ(bar->lastAmount, -1);
  bar->juicyText->_textComponent->SetText("5");
  Show("Welcome_P1");
  w.Seconds(0.3);
  EXPECT_EQ(bar->lastAmount, 0);
  EXPECT_EQ(shown(), "0") << "the count runs from the number shown to the balance";
}

TEST_F(UI_CurrencyBarTest, ItCountsToANewBalanceOverTwoTenthsOfASecond) {
  Show("Welcome_P1");
  w.Seconds(0.3);
  Credit(100);
  // This is about halfway through the count, so the text must lie strictly between the old and the
  // new balance; no exact figure is required. The further 0.15 s takes the total to 0.25 s, past
  // the end of the count.
  w.Seconds(0.1);
  const int midway = std::stoi(shown());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  w.Seconds(0.15);
  EXPECT_EQ(shown(), "100");
  EXPECT_EQ(bar->lastAmount, 100);
}

TEST_F(UI_CurrencyBarTest, ItCountsAtFixedStepsSoNoneWhileTimeStands) {
  Show("Welcome_P1");
  w.Seconds(0.3);
  // With a time scale of 0 frames still run but no fixed step does, so the new balance goes
  // unnoticed until time moves again. One frame is then enough for `lastAmount` to jump to 40,
  // before the text could have finished counting.
  w.world.clock().SetTimeScale(0.0f);
  Credit(40);
  w.Frames(30);
  EXPECT_EQ(bar->lastAmount, 0) << "frames without a fixed step leave it alone";
  w.world.clock().SetTimeScale(1.0f);
  w.Frames(1);
  EXPECT_EQ(bar->lastAmount, 40);
}

struct StateCase {
  const char* page;
  bool counts;
};

class UI_CurrencyBarStateTest : public UI_CurrencyBarTest,
                                public ::testing::WithParamInterface<StateCase> {};

TEST_P(UI_CurrencyBarStateTest, ItCountsOnlyInWelcomeAndResultAndCatchesUpOnReturn) {
  Show("Welcome_P1");
  w.Seconds(0.3);
  ASSERT_EQ(shown(), "0");
  // In Shop both the text and `lastAmount` must stay at 0 for the whole second after the credit.
  // The balance is not lost: it is picked up on the return to Welcome.
  Show(GetParam().page);
  Credit(7);
  w.Seconds(1.0);
  EXPECT_EQ(shown(), GetParam().counts ? "7" : "0");
  EXPECT_EQ(bar->lastAmount, GetParam().counts ? 7 : 0);
  Show("Welcome_P1");
  w.Seconds(0.3);
  EXPECT_EQ(shown(), "7");
}

// Page names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, UI_CurrencyBarStateTest,
                         ::testing::Values(StateCase{"Welcome_P1", true},
                                           StateCase{"Result_Win", true}, StateCase{"Shop", false}),
                         [](const auto& info) { return std::string(info.param.page); });

TEST_F(UI_CurrencyBarTest, MissingPartsAreLoggedAndTheCounterStaysStill) {
  LogCapture log;
  bar->currencySystem = nullptr;
  Show("Welcome_P1");
  w.Seconds(0.3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI_CurrencyBar has no currency system"));
  EXPECT_EQ(bar->lastAmount, -1);

  bar->currencySystem = currencies;
  bar->currency = currencies->GetCurrency(Currency::Type::Coin);
  bar->juicyText = nullptr;
  w.Seconds(0.3);
  Credit(3);
  w.Seconds(0.3);
  // The log covers both halves of the test: one error for the missing currency system, one for the
  // balance of 0 and one for the balance of 3, neither of which could be shown without a text.
  // `lastAmount` moves on even so, which keeps the same error from coming back at every step.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u) << "one error per change it could not show";
  EXPECT_EQ(bar->lastAmount, 3);
}

TEST_F(UI_CurrencyBarTest, TheCounterDestroyedWhileItCountsEndsTheCountQuietly) {
  LogCapture log;
  Show("Welcome_P1");
  w.Seconds(0.3);
  Credit(500);
  // Three frames are well short of the 0.2 s count, so the object goes while the number is still
  // running. The wait after that outlasts the count, and `bar` is not read again.
  w.Frames(3);
  engine::Destroy(bar->sceneObject());
  w.Seconds(0.5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(RegisterCoinDisplayTypes, TheCounterIsRegisteredWithItsFieldsInOrderAndItsInjectionPoints) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterTypes(registry);
  const engine::TypeInfo* info = registry.Find("VandrelGames.UI_CurrencyBar");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const engine::MemberInfo* member : info->Members(false)) names.push_back(member->name());
  EXPECT_EQ(names, (std::vector<std::string>{"gamePlayData", "currencySystem", "juicyText",
                                             "lastAmount", "currency"}));
  EXPECT_TRUE(info->IsA(registry.Find<vs::IViewElementInjectable>()));
  EXPECT_TRUE(info->IsA(registry.Find<vs::IViewElementLifeCycle>()));
  for (const char* injected : {"gamePlayData", "currencySystem"}) {
    EXPECT_NE(info->FindField(injected)->marks().Find<fw::InjectAttribute>(), nullptr) << injected;
  }
  EXPECT_EQ(info->FindField("juicyText")->marks().Find<fw::InjectAttribute>(), nullptr);
  // The registry offers `currency` for reading only, though C++ code can assign it, as the test of
  // missing parts does.
  EXPECT_FALSE(info->FindProperty("currency")->canWrite());
}

}  // namespace
}  // namespace game
