#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TweenCurveTest = TweenFixture;

// `count` keys spread over [0, 1], value = scale x time², straight between keys.
Curve Bend(std::size_t count, float scale) {
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(count - 1);
    keys.push_back({time, scale * time * time, 0.0f, 0.0f, KeyMode::Linear});
  }
  return Curve(std::move(keys));
}

// Curves held in place and curves longer than that.
const std::size_t kKeyCounts[] = {3, TweenCurve::kInlineKeys, TweenCurve::kInlineKeys + 5};

TEST_F(TweenCurveTest, ACurveDestroyedAfterTheStartStillEasesTheTween) {
  for (const std::size_t count : kKeyCounts) {
    SCOPED_TRACE(count);
    value = 0.0f;
    auto curve = std::make_unique<Curve>(Bend(count, 1.0f));
    const Curve expected = *curve;
    ValueTo(1.0f, 1.0f).SetEase(*curve);
    Frames(1);
    EXPECT_FLOAT_EQ(value, expected.Evaluate(0.25f));
    curve.reset();
    // Likely to take the freed keys' memory and write other values into it.
    auto other = std::make_unique<Curve>(Bend(count, -7.0f));
    for (const float time : {0.5f, 0.75f, 1.0f}) {
      Frames(1);
      EXPECT_FLOAT_EQ(value, expected.Evaluate(time)) << "at " << time;
    }
  }
}

// One tween at a time, so each takes the record the one before it freed.
TEST_F(TweenCurveTest, ARecycledRecordFollowsOnlyItsOwnEase) {
  struct Step {
    std::size_t keys;  // 0: the named linear ease
    float scale;
  };
  const Step steps[] = {{kKeyCounts[2], 5.0f},      {3, 2.0f}, {0, 0.0f}, {kKeyCounts[2], 3.0f},
                        {kKeyCounts[2] + 4, -1.0f}, {4, 0.5f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.keys << " keys");
    value = 0.0f;
    const Curve curve = Bend(step.keys == 0 ? 2 : step.keys, step.scale);
    Tween tween = ValueTo(1.0f, 1.0f);
    if (step.keys == 0) {
      tween.SetEase(Ease::Linear);
    } else {
      tween.SetEase(curve);
    }
    Frames(2);
    EXPECT_FLOAT_EQ(value, step.keys == 0 ? 0.5f : curve.Evaluate(0.5f));
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
  }
}

}  // namespace
}  // namespace engine
