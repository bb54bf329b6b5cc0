/*
 * Tests text layout in two ways: by reading the quads and preferred size that LayoutText produces,
 * and by drawing quads into a frame and counting pixels. Box coordinates have y growing upwards,
 * so upper anchors sit at the box's full height. The drawing tests queue their quads before they
 * call Frame, then read the picture back. Their pixel counts have wide margins, so they show that
 * ink or colour arrived in the right place and not the exact shape of a glyph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSet.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/text/TextLayout.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

TextLayoutResult Layout(std::string_view text, TextStyle style, Vector2 box, float density = 1.0f) {
  TextLayoutResult result;
  LayoutText(text, style, box, density, result);
  return result;
}

// Grows from the first quad, because starting from an empty rectangle would pull the origin into
// the result. The layout must have at least one quad, as front() on an empty vector is undefined.
Rect Bounds(const TextLayoutResult& result) {
  Rect bounds = result.quads.front().rect;
  for (const TextQuad& q : result.quads) {
    bounds = Rect::MinMaxRect(
        std::min(bounds.xMin(), q.rect.xMin()), std::min(bounds.yMin(), q.rect.yMin()),
        std::max(bounds.xMax(), q.rect.xMax()), std::max(bounds.yMax(), q.rect.yMax()));
  }
  return bounds;
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidth) {
  TextStyle style;
  style.fontSize = 20.0f;
  const TextLayoutResult one = Layout("alpha beta gamma", style, {1000, 100});
  const TextLayoutResult wrapped = Layout("alpha beta gamma", style, {80, 100});
  // Five, four and five letters make 14.
  ASSERT_EQ(one.quads.size(), 14u);  // spaces draw nothing
  EXPECT_EQ(wrapped.quads.size(), 14u);
  EXPECT_NEAR(one.preferredSize.x, wrapped.preferredSize.x, 1e-3f);  // width as if unwrapped
  // Three lines should be close to three times the height of one; 2.5 leaves room for spacing
  // while still ruling out two lines.
  EXPECT_GT(wrapped.preferredSize.y, one.preferredSize.y * 2.5f);    // three lines
  for (const TextQuad& q : wrapped.quads) EXPECT_LE(q.rect.xMax(), 80.5f);
  // With wrapping off, the same narrow box has to give the height of a single line.
  style.wrap = false;
  EXPECT_NEAR(Layout("alpha beta gamma", style, {80, 100}).preferredSize.y, one.preferredSize.y,
              1e-3f);
}

TEST(TextLayoutTest, AnchorsPlaceTheBlockInTheBox) {
  TextStyle style;
  style.fontSize = 20.0f;
  const Vector2 box{300, 200};
  const struct {
    TextAnchor anchor;
    float centreX;  // expected centre of the ink, in box fractions
    float centreY;
  } cases[] = {{TextAnchor::UpperLeft, 0.0f, 1.0f},
               {TextAnchor::MiddleCenter, 0.5f, 0.5f},
               {TextAnchor::LowerRight, 1.0f, 0.0f},
               {TextAnchor::UpperCenter, 0.5f, 1.0f},
               {TextAnchor::MiddleLeft, 0.0f, 0.5f}};
  for (const auto& c : cases) {
    // Adds the anchor's number to a failure message, since all the cases share the same
    // assertions.
    SCOPED_TRACE(static_cast<int>(c.anchor));
    style.alignment = c.anchor;
    const Rect ink = Bounds(Layout("Mm", style, box));
    // At fraction 0 or 1 the text rests against that side, so the edge of the ink is compared; in
    // between, its centre is. LowerRight expects the right edge near 300 and the bottom near 0,
    // MiddleCenter a centre near (150, 100).
    const float x = c.centreX == 0.0f   ? ink.xMin()
                    : c.centreX == 1.0f ? ink.xMax()
                                        : ink.center().x;
    const float y = c.centreY == 0.0f   ? ink.yMin()
                    : c.centreY == 1.0f ? ink.yMax()
                                        : ink.center().y;
    // The 3 units of slack allow for the gap between a glyph's ink and the space the layout
    // reserves for it.
    EXPECT_NEAR(x, box.x * c.centreX, 3.0f);
    EXPECT_NEAR(y, box.y * c.centreY, 3.0f);
  }
}

TEST(TextLayoutTest, GlyphsAreCachedAcrossLayouts) {
  TextStyle style;
  style.fontSize = 17.0f;
  const TextLayoutResult first = Layout("cache", style, {500, 50});
  // Taken after the first layout, so a glyph rendered again by the second would show as a changed
  // version.
  const std::uint64_t version = first.quads.front().texture->version();
  const TextLayoutResult again = Layout("cache", style, {500, 50});
  EXPECT_EQ(again.quads.front().texture, first.quads.front().texture);
  EXPECT_EQ(again.quads.front().texture->version(), version);  // nothing rendered again
}

TEST(TextLayoutTest, ColourGlyphsAndInlineSpritesKeepTheirColours) {
  auto picture = MakeObject<Sprite>();
  picture->SetColor(Color::green());
  SpriteSet set;
  // This reference does not own the sprite; picture does, and resetting it below destroys the
  // sprite.
  set.sprites.push_back({"leaf", Ref<Sprite>(picture.get())});
  TextStyle style;
  style.fontSize = 30.0f;
  style.sprites = &set;
  const TextLayoutResult result =
      Layout("a\xF0\x9F\x8D\xBF<sprite name=\"leaf\">b<sprite name=\"none\">", style, {500, 50});
  // The quads are a, the emoji, the leaf sprite and b. The tag naming a sprite that the set lacks
  // adds no quad.
  ASSERT_EQ(result.quads.size(), 4u);
  EXPECT_TRUE(result.quads[0].tinted);
  EXPECT_FALSE(result.quads[1].tinted);  // the popcorn emoji from the colour font
  EXPECT_FALSE(result.quads[2].tinted);
  EXPECT_EQ(result.quads[2].texture, picture->texture());
  EXPECT_TRUE(result.quads[3].tinted);
  // The layout keeps the picture's texture even once the sprite is gone.
  picture.reset();
  // The quad shares ownership of the texture through keepAlive, which is what keeps its plain
  // texture pointer valid now.
  EXPECT_EQ(result.quads[2].keepAlive.get(), result.quads[2].texture);
  EXPECT_EQ(result.quads[2].texture->GetPixel(0, 0), Color::green());
  EXPECT_LT(result.quads[1].rect.xMax(), result.quads[2].rect.xMin() + 0.5f);
}

TEST(TextLayoutTest, BadNumbersAndBytesGiveSoundResults) {
  TextStyle style;
  // Zero, negative, not-a-number and infinite sizes have to give an empty layout.
  for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity()}) {
    style.fontSize = size;
    EXPECT_TRUE(Layout("text", style, {100, 100}).quads.empty());
  }
  // A size that is finite alone but overflows once scaled to the screen's pixels.
  style.fontSize = 1e38f;
  // 1e38 times a density of 10 is 1e39, above the largest float of about 3.4e38, so the product
  // would be infinite.
  const TextLayoutResult huge = Layout("text", style, {100, 100}, 10.0f);
  EXPECT_TRUE(std::isfinite(huge.preferredSize.x) && std::isfinite(huge.preferredSize.y));
  // How many quads come out is left open; those that do must have finite rectangles.
  for (const TextQuad& q : huge.quads) {
    EXPECT_TRUE(std::isfinite(q.rect.x) && std::isfinite(q.rect.y) && std::isfinite(q.rect.width) &&
                std::isfinite(q.rect.height));
  }
  style.fontSize = 20.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A box and density that are not numbers must not lose text: the four letters still give four
  // quads.
  EXPECT_EQ(Layout("text", style, {nan, nan}, nan).quads.size(), 4u);
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the end of the text
  // cuts short. Each becomes one glyph, which with the a makes three.
  EXPECT_EQ(Layout("a\xFF\xC3", style, {100, 100}).quads.size(), 3u);  // replacement glyphs
  style.font = "../../etc/passwd";
  EXPECT_EQ(Layout("ok", style, {100, 100}).quads.size(), 2u);  // the default font instead
}

// Draws the laid-out text the way a UI text would, into a clipped batch per texture.
void AddText(UiDrawList& list, const TextLayoutResult& text, Vector2 origin, Color color,
             Rect clip) {
  for (const TextQuad& q : text.quads) {
    // Set again for each quad, because glyphs and inline sprites in one text can come from
    // different textures.
    list.SetState(q.texture, true, clip);
    // Untinted quads keep their own colours but still take the text's alpha, so a faded text fades
    // its emoji and sprites too.
    const Color c = q.tinted ? color : Color(1, 1, 1, color.a);
    const Rect r(q.rect.position() + origin, q.rect.size());
    // The corners go round the rectangle from its minimum, each paired with the same corner of the
    // texture area; a mismatch would flip or twist the picture.
    const UiVertex corners[4] = {{r.min(), c, q.uv.min()},
                                 {{r.xMax(), r.yMin()}, c, {q.uv.xMax(), q.uv.yMin()}},
                                 {r.max(), c, q.uv.max()},
                                 {{r.xMin(), r.yMax()}, c, {q.uv.xMin(), q.uv.yMax()}}};
    list.AddQuad(corners);
  }
}

class TextRenderTest : public RenderFixture {};

TEST_F(TextRenderTest, TextDrawsInsideItsRectangleAndIsClippedToIt) {
  TextStyle style;
  style.fontSize = 24.0f;
  // Deliberately too small for the text below, so that ink would fall outside it without the clip.
  const Rect box(20, 60, 120, 60);
  const TextLayoutResult text =
      Layout("WWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWW", style, box.size());
  AddText(render->uiDrawList(), text, box.position(), Color::white(), box);
  const Texture& frame = Frame();
  Keep(frame, "render-text");
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The text is white, so the red channel alone tells ink from background. The pixel is then
      // tested at its centre, half a unit in, which avoids ties on the box's edges.
      const bool lit = frame.GetPixel(x, y).r > 0.5f;
      (box.Contains({x + 0.5f, y + 0.5f}) ? inside : outside) += lit ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextRenderTest, ColourGlyphSpriteShowsItsColours) {
  Sprite popcorn;
  popcorn.SetGlyph("\xF0\x9F\x8D\xBF");
  ASSERT_NE(popcorn.texture(), nullptr);
  EXPECT_GT(popcorn.pixelSize().x, 60.0f);  // the font's 109-pixel strike, trimmed to its ink
  // The loops below scan exactly this rectangle, x from 30 to 129 and y from 50 to 149, so both
  // counts are out of 10,000 pixels.
  const Rect r(30, 50, 100, 100);
  const Rect uv = popcorn.uv();
  const Color white = Color::white();
  const UiVertex corners[4] = {{r.min(), white, uv.min()},
                               {{r.xMax(), r.yMin()}, white, {uv.xMax(), uv.yMin()}},
                               {r.max(), white, uv.max()},
                               {{r.xMin(), r.yMax()}, white, {uv.xMin(), uv.yMax()}}};
  render->uiDrawList().SetState(popcorn.texture(), false, {});
  render->uiDrawList().AddQuad(corners);
  const Texture& frame = Frame();
  Keep(frame, "render-popcorn");
  int red = 0;
  int saturated = 0;
  for (int y = 50; y < 150; ++y) {
    for (int x = 30; x < 130; ++x) {
      const Color c = frame.GetPixel(x, y);
      red += Hue(c) == 'r' ? 1 : 0;
      // The gap between the strongest and the weakest channel is 0 for white, grey and black, so
      // only clearly coloured pixels pass 0.3.
      const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      saturated += spread > 0.3f ? 1 : 0;
    }
  }
  EXPECT_GT(red, 300);  // the red and white striped bucket
  EXPECT_GT(saturated, 1000);
}

}  // namespace
}  // namespace engine::testing
