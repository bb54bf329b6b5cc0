/*
 * Checks that the pool's holder has the canvas layer's size after its first frame and takes the
 * new size after a resolution change.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "viewsystem/ViewElementPool.h"

namespace vs {
namespace {

TEST(ViewElementPoolTest, TheHolderTakesTheLayerSizeFromItsFirstFrameOnAndFollowsIt) {
  ElementWorld w;
  auto& holderRect = dynamic_cast<engine::RectTransform&>(w.holder->transform());
  const auto expectLayerSize = [&] {
    const engine::Vector2 layer = w.canvas->rectTransform().sizeDelta();
    EXPECT_FLOAT_EQ(holderRect.sizeDelta().x, layer.x);
    EXPECT_FLOAT_EQ(holderRect.sizeDelta().y, layer.y);
    EXPECT_FLOAT_EQ(w.holder->oriX, layer.x);
  };
  w.Frames(1);
  expectLayerSize();
  engine::Screen::SetResolution(1000, 1000);
  w.Frames(2);
  expectLayerSize();
  // A square screen gives a layer as wide as it is high, so the holder's width must also match the
  // layer's height.
  EXPECT_FLOAT_EQ(holderRect.sizeDelta().x, w.canvas->rectTransform().sizeDelta().y);
}

}  // namespace
}  // namespace vs
