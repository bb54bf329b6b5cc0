/*
 * Feeds levels and progress to a progress bar in the HUD world and reads the result back from the
 * texts and slider on screen, not from the bar. RefreshUI covers both parts, while RefreshLevel
 * and RefreshProgress touch one each.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_ProgressBar.h"
#include "tests/game/ui/HudWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class UI_ProgressBarTest : public ::testing::Test {
 protected:
  const std::string& Current() { return w.Find<engine::Text>("CurrentText").text(); }
  const std::string& Next() { return w.Find<engine::Text>("NextText").text(); }
  float Slider() { return w.Find<engine::Slider>("Slider").value(); }

  HudWorld w;
  // Must stay below w, as members are initialised in order and this one is looked up in it.
  UI_ProgressBar& bar = w.Find<UI_ProgressBar>("ProgressBar");
};

TEST_F(UI_ProgressBarTest, RefreshUIShowsTheLevelTheNextLevelAndTheProgress) {
  bar.RefreshUI(7, 0.5f);
  EXPECT_EQ(Current(), "7");
  EXPECT_EQ(Next(), "8");
  EXPECT_FLOAT_EQ(Slider(), 0.5f);
  bar.RefreshProgress(0.25f);
  EXPECT_EQ(Current(), "7") << "the progress alone leaves the texts";
  EXPECT_FLOAT_EQ(Slider(), 0.25f);
  bar.RefreshLevel(12);
  EXPECT_EQ(Current(), "12");
  EXPECT_EQ(Next(), "13");
  EXPECT_FLOAT_EQ(Slider(), 0.25f) << "the level alone leaves the slider";
}

TEST_F(UI_ProgressBarTest, LevelsAtTheEndsOfTheRangeDoNotWrap) {
  struct Case {
    int level;
    const char* current;
    const char* next;
  };
  // The next level has to be computed wider than int: 2147483647 + 1 would overflow.
  for (const Case& c : {Case{INT_MAX, "2147483647", "2147483648"},
                        Case{INT_MIN, "-2147483648", "-2147483647"}, Case{0, "0", "1"}}) {
    bar.RefreshLevel(c.level);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(Next(), c.next);
  }
}

TEST_F(UI_ProgressBarTest, ProgressOutsideTheSliderIsHeldInItAndNaNChangesNothing) {
  struct Case {
    float progress;
    float shown;
  };
  for (const Case& c :
       {Case{kInfinity, 1.0f}, Case{-kInfinity, 0.0f}, Case{2.0f, 1.0f}, Case{-0.5f, 0.0f}}) {
    // Starts from the middle, so that a refresh that did nothing would not pass for a clamp to 0
    // or 1.
    bar.RefreshProgress(0.5f);
    bar.RefreshUI(3, c.progress);
    EXPECT_FLOAT_EQ(Slider(), c.shown) << "progress " << c.progress;
  }
  bar.RefreshProgress(0.75f);
  // NaN is dropped for the slider alone; the level in the same call still gets through.
  bar.RefreshUI(4, kNaN);
  EXPECT_FLOAT_EQ(Slider(), 0.75f);
  EXPECT_EQ(Current(), "4");
}

TEST_F(UI_ProgressBarTest, WithoutALinkerNothingIsShownAndTheFaultIsLogged) {
  // The bar reaches its texts and slider through the linker, so both keep their starting values of
  // 0.
  bar.linker = nullptr;
  LogCapture log;
  bar.RefreshUI(7, 0.5f);
  EXPECT_EQ(Current(), "0");
  EXPECT_FLOAT_EQ(Slider(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI_ProgressBar has no linker"));
}

}  // namespace
}  // namespace game
