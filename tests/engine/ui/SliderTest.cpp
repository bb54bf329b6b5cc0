/*
 * Checks a slider's value from three sides: limits and rounding when it is set in code, the
 * notification and fill rectangle that follow a change, and the value a press or drag gives along
 * the track. Whatever the source, the value stays within the range, and listeners hear of it only
 * when it changes and notification is wanted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/ControlTestObjects.h"

namespace engine {
namespace {

using test::ControlWorld;

// Values are clamped to the range and, if asked, rounded. A reversed range of 10 to 0 still bounds
// 12 to 10. Between 0.2 and 0.8 there is no whole number, since 0.6 would round to 1 and leave the
// range, so the value stays as it is.
TEST(SliderTest, ValueKeepsToTheRangeAndToWholeNumbers) {
  struct Case {
    const char* label;
    float min, max;
    bool whole;
    float set, expected;
  } const cases[] = {
      {"inside", 0, 10, false, 2.5f, 2.5f},
      {"below", 0, 10, false, -3, 0},
      {"above", 0, 10, false, 12, 10},
      {"infinity clamps", 0, 10, false, std::numeric_limits<float>::infinity(), 10},
      {"whole numbers round", 0, 10, true, 2.6f, 3},
      {"a reversed range still bounds it", 10, 0, false, 12, 10},
      {"an empty range", 5, 5, false, 7, 5},
      {"whole numbers in a range that holds none", 0.2f, 0.8f, true, 0.6f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ControlWorld ui;
    auto& slider = ui.Make<Slider>("Slider");
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // The value is set last, so it meets the final range and rounding rule.
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.expected);
    // An empty range must not divide by its zero width: a NaN would fail both comparisons.
    EXPECT_GE(slider.normalizedValue(), 0.0f);
    EXPECT_LE(slider.normalizedValue(), 1.0f);
  }
}

// Unlike SetValue, which clamps infinity, a range limit must be finite. After the refusals the
// value is still the 0.5 set before.
TEST(SliderTest, RefusesNumbersThatAreNoValue) {
  ControlWorld ui;
  auto& slider = ui.Make<Slider>("Slider");
  slider.SetValue(0.5f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(slider.SetValue(nan), ArgumentError);
  EXPECT_THROW(slider.SetNormalizedValue(nan), ArgumentError);
  EXPECT_THROW(slider.SetMinValue(-std::numeric_limits<float>::infinity()), ArgumentError);
  EXPECT_THROW(slider.SetMaxValue(nan), ArgumentError);
  EXPECT_EQ(slider.value(), 0.5f);
}

// The second 0.25 changes nothing and 0.5 is set silently, so one call is heard, yet the fill
// follows both changes. At 0.5 it covers the left half; from top to bottom it hangs from the upper
// edge, so its lower anchor moves to 1 - 0.5.
TEST(SliderTest, NotifiesChangesOnlyAndStretchesTheFill) {
  ControlWorld ui;
  auto& slider = ui.Make<Slider>("Slider", {}, {400, 40});
  auto* track = dynamic_cast<RectTransform*>(&slider.transform());
  RectTransform& fill = ui.Place("Fill", {}, {0, 0}, track).rectTransform();
  slider.SetFillRect(&fill);
  std::vector<float> heard;
  slider.onValueChanged().AddListener([&](float v) { heard.push_back(v); });
  slider.SetValue(0.25f);
  slider.SetValue(0.25f);
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(heard, std::vector<float>{0.25f});
  test::ExpectNear(fill.anchorMax(), {0.5f, 1.0f});
  slider.SetDirection(Slider::Direction::TopToBottom);
  test::ExpectNear(fill.anchorMin(), {0.0f, 0.5f});
  test::ExpectNear(fill.anchorMax(), {1.0f, 1.0f});
}

TEST(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
  ControlWorld ui;
  // 400 reference units wide: 200 pixels, from x = 170 to 370 on the screen.
  auto& slider = ui.Make<Slider>("Slider", {}, {400, 40});
  std::vector<float> heard;
  slider.onValueChanged().AddListener([&](float v) { heard.push_back(v); });
  // The press at x = 220 gives (220 - 170) / 200 = 0.25, the midpoint 320 gives 0.75, and the end
  // 420 would give 1.25, which is clamped to 1.
  ui.script.Drag({220, 480}, {420, 480}, 2);
  ui.Frames(3);
  // An assertion rather than an expectation, because the lines below index the three entries.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
  EXPECT_NEAR(heard[1], 0.75f, 1e-4f) << "held at the midpoint of the drag, x = 320";
  EXPECT_EQ(heard[2], 1.0f) << "the release's last move counts, clamped to the maximum";
}

}  // namespace
}  // namespace engine
