/*
 * Checks what a text control draws and measures: glyph batches clipped to its rectangle, a
 * preferred size that grows with the content, and a shadow that duplicates the mesh. Labels are
 * built under a canvas, then either collected into a draw list or asked for their mesh and sizes
 * directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;

class TextTest : public ::testing::Test {
 protected:
  // Returns a label at font size 40 in a box of the given size. The size test relies on that 40 as
  // the value that must survive refused calls.
  Text& MakeText(const char* content, Vector2 size) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Label", &canvas.rectTransform());
    rect.SetSizeDelta(size);
    auto& text = rect.sceneObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText(content);
    return text;
  }

  World world;
  UiDrawList list;
};

// The content is too long for the box on purpose: it wraps into lines that run past the lower
// edge, so clipping has something to cut off.
TEST_F(TextTest, DrawsGlyphsClippedToItsRectangle) {
  Text& text = MakeText("Wide enough to overflow the box on every line", {200, 60});
  text.SetColor(Color::red());
  CollectUiDrawList(world, {540, 960}, list);
  // Without a batch the loop below would check nothing and pass, so an empty list ends the test
  // here.
  ASSERT_FALSE(list.batches().empty());
  // 200 x 60 units at half scale, centred on the 540 x 960 screen.
  const Rect expected{220, 465, 100, 30};
  for (const UiBatch& batch : list.batches()) {
    EXPECT_TRUE(batch.clipped);
    EXPECT_NEAR(batch.clip.x, expected.x, 1e-3f);
    EXPECT_NEAR(batch.clip.y, expected.y, 1e-3f);
    EXPECT_NEAR(batch.clip.width, expected.width, 1e-3f);
    EXPECT_NEAR(batch.clip.height, expected.height, 1e-3f);
    EXPECT_NE(batch.texture, nullptr);
  }
  bool outside = false;
  for (const UiVertex& vertex : list.vertices()) {
    EXPECT_EQ(vertex.color, Color::red());
    // Screen y grows upwards, so a vertex below the box has a y smaller than yMin.
    outside = outside || vertex.position.y < expected.yMin();
  }
  EXPECT_TRUE(outside) << "the wrapped lines run below the box, so clipping matters";
}

// The layout system must be given the same preferred width that the text reports itself, or a
// layout group would size the label wrongly.
TEST_F(TextTest, PreferredSizeGrowsWithTheTextAndShadowCopiesEveryRun) {
  Text& text = MakeText("Hi", {400, 100});
  const Vector2 shortSize = text.preferredSize();
  text.SetText("Hi there, longer");
  const Vector2 longSize = text.preferredSize();
  EXPECT_GT(shortSize.x, 0);
  EXPECT_GT(longSize.x, shortSize.x);
  EXPECT_FLOAT_EQ(text.GetLayoutSizes(RectAxis::Horizontal).preferred, longSize.x);

  // Taken before the shadow is added, as the base for the doubled count: the shadow adds one full
  // copy of the glyphs to the originals.
  const int plain = text.mesh().currentIndexCount();
  text.sceneObject().AddComponent<Shadow>();
  EXPECT_EQ(text.mesh().currentIndexCount(), plain * 2);
  // Each texture run appears once for the shadow and once for the text, so their number is even
  // whatever the content needs.
  EXPECT_EQ(text.mesh().textureRuns().size() % 2, 0u);
}

// Zero, negative and non-finite sizes are all refused, and the last size that was accepted stays
// in force.
TEST_F(TextTest, BadSizesAreRefused) {
  Text& text = MakeText("x", {10, 10});
  EXPECT_THROW(text.SetFontSize(0), ArgumentError);
  EXPECT_THROW(text.SetFontSize(-3), ArgumentError);
  EXPECT_THROW(text.SetFontSize(std::numeric_limits<float>::infinity()), ArgumentError);
  EXPECT_THROW(text.SetLineSpacing(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
  EXPECT_FLOAT_EQ(text.fontSize(), 40);
}

}  // namespace
}  // namespace engine
