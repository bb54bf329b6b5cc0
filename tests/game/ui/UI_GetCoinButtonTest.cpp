/*
 * Checks that a coin value given to the button appears as plain decimal text, zero, negative and
 * largest int included, and that a button without a text component logs an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/UI_GetCoinButton.h"
#include "tests/game/ui/HudWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

TEST(UI_GetCoinButtonTest, SetCoinValueShowsTheDecimalValue) {
  HudWorld w;
  auto& button = w.Find<UI_GetCoinButton>("GetCoin");
  for (const auto& [value, shown] : {std::pair{18, "18"}, std::pair{0, "0"}, std::pair{-3, "-3"},
                                     std::pair{INT_MAX, "2147483647"}}) {
    button.SetCoinValue(value);
    EXPECT_EQ(button.text->text(), shown);
  }
}

TEST(UI_GetCoinButtonTest, WithoutATextTheFaultIsLogged) {
  HudWorld w;
  auto& button = w.Find<UI_GetCoinButton>("GetCoin");
  // Removing the text leaves the button nowhere to write, so the call must end in a log entry.
  button.text = nullptr;
  LogCapture log;
  button.SetCoinValue(18);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI_GetCoinButton has no text"));
}

}  // namespace
}  // namespace game
