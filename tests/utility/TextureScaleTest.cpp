/*
 * Checks TextureScale, which resizes a texture in place by point or bilinear sampling and shares
 * the rows out among threads. Most tests start from a texture whose red and green channels encode
 * each pixel's column and row, so a scaled pixel tells directly which source position it was
 * sampled from. The rest check how rows are sliced, that the number of threads does not change the
 * result, that bad sizes leave the texture untouched and that two scales may run at the same time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "utility/TextureScale.h"

namespace {

using engine::Color;
using engine::Texture;
using util::TextureScale;
using Slice = util::TextureScale::ThreadData;

// Each pixel says where it is: r = x / 10, g = y / 10.
Texture Coordinates(int width, int height) {
  Texture texture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture.SetPixel(x, y, {x / 10.0f, y / 10.0f, 0.5f, 1});
  return texture;
}

class TextureScaleTest : public ::testing::Test {
 protected:
  // The processor count is static, so a count set by one test would otherwise carry over into the
  // next.
  ~TextureScaleTest() override { TextureScale::SetProcessorCount(0); }
};

TEST_F(TextureScaleTest, BilinearSpreadsTheSourceOverTheTarget) {
  Texture texture = Coordinates(2, 2);
  TextureScale::Bilinear(texture, 4, 4);
  ASSERT_EQ(texture.width(), 4);
  ASSERT_EQ(texture.height(), 4);
  // Ratios of 0.25: column 3 samples source columns 0 and 1 at t = 0.75.
  EXPECT_NEAR(texture.GetPixel(3, 0).r, 0.075f, 1e-6f);
  EXPECT_NEAR(texture.GetPixel(1, 0).r, 0.025f, 1e-6f);
  EXPECT_NEAR(texture.GetPixel(0, 3).g, 0.075f, 1e-6f);
  // Row 2 lies at 2 * 0.25 = 0.5, halfway between source rows 0 and 1, which gives 0.05.
  EXPECT_NEAR(texture.GetPixel(2, 2).g, 0.05f, 1e-6f);
  EXPECT_NEAR(texture.GetPixel(2, 2).b, 0.5f, 1e-6f);
}

TEST_F(TextureScaleTest, PointTakesEveryOtherSourcePixelWhenHalving) {
  Texture texture = Coordinates(4, 4);
  TextureScale::Point(texture, 2, 2);
  ASSERT_EQ(texture.width(), 2);
  // The step is 4 / 2 = 2, so the target reads source columns and rows 0 and 2.
  const int picks[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    const Color pixel = texture.GetPixel(i % 2, i / 2);
    EXPECT_FLOAT_EQ(pixel.r, picks[i][0] / 10.0f) << i;
    EXPECT_FLOAT_EQ(pixel.g, picks[i][1] / 10.0f) << i;
  }
}

TEST_F(TextureScaleTest, EachAxisUsesItsOwnRatio) {
  struct Case {
    bool bilinear;
    int width, height, newWidth, newHeight;
    float perColumn, perRow;  // the source coordinate one target step covers
  };
  // Point steps by old size / new size, as in 6 / 3 = 2, and bilinear by (old size - 1) / new
  // size, as in (3 - 1) / 5 = 0.4. The sizes are not square, so using one axis's ratio for the
  // other gives wrong numbers.
  const Case cases[] = {{false, 6, 2, 3, 2, 2.0f, 1.0f},
                        {false, 2, 6, 2, 3, 1.0f, 2.0f},
                        {true, 3, 2, 5, 3, 0.4f, 1.0f / 3},
                        {true, 2, 3, 3, 5, 1.0f / 3, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " -> " << c.newWidth << "x" << c.newHeight);
    Texture texture = Coordinates(c.width, c.height);
    TextureScale::ThreadedScale(texture, c.newWidth, c.newHeight, c.bilinear);
    for (int y = 0; y < c.newHeight; ++y) {
      for (int x = 0; x < c.newWidth; ++x) {
        EXPECT_NEAR(texture.GetPixel(x, y).r, c.perColumn * x / 10.0f, 1e-6f) << x << ", " << y;
        EXPECT_NEAR(texture.GetPixel(x, y).g, c.perRow * y / 10.0f, 1e-6f) << x << ", " << y;
      }
    }
  }
}

TEST_F(TextureScaleTest, RowsAreSlicedOnePerCoreWithTheRemainderOnTheCaller) {
  struct Case {
    int processors;
    int height;
    std::vector<Slice> slices;
  };
  // There are never more slices than rows or processors, and the ranges exclude their end. The
  // rows per slice are rounded down and the last slice takes what is left: 10 rows on 8 processors
  // make seven slices of 1 and a last one of 3.
  const Case cases[] = {
      {8, 10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 10}}},
      {4, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {3, 100, {{0, 33}, {33, 66}, {66, 100}}},
      {8, 1, {{0, 1}}},
      {1, 10, {{0, 10}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextureScale::Slices(c.processors, c.height), c.slices)
        << c.processors << " cores, " << c.height << " rows";
  }
}

TEST_F(TextureScaleTest, ThreadedScaleMatchesOneThreadForTinyAndOddSizes) {
  struct Case {
    int width, height, newWidth, newHeight;
  };
  const Case cases[] = {{1, 1, 5, 3},  {3, 7, 1, 1},  {5, 5, 9, 2},
                        {1, 4, 3, 10}, {6, 1, 2, 10}, {17, 13, 8, 10}};
  for (const bool bilinear : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (bilinear ? "bilinear " : "point ") << c.width << "x"
                                      << c.height << " -> " << c.newWidth << "x" << c.newHeight);
      Texture alone = Coordinates(c.width, c.height);
      Texture shared = Coordinates(c.width, c.height);
      // One processor gives the reference result. With eight, the same pixels must come out
      // exactly equal, since a pixel may not depend on the slice it falls in.
      TextureScale::SetProcessorCount(1);
      TextureScale::ThreadedScale(alone, c.newWidth, c.newHeight, bilinear);
      TextureScale::SetProcessorCount(8);
      TextureScale::ThreadedScale(shared, c.newWidth, c.newHeight, bilinear);
      ASSERT_EQ(shared.width(), c.newWidth);
      ASSERT_EQ(shared.height(), c.newHeight);
      for (std::size_t i = 0; i < alone.GetPixels().size(); ++i) {
        const Color a = alone.GetPixels()[i];
        ASSERT_EQ(a, shared.GetPixels()[i]) << "pixel " << i;
        // No sample may lie outside the source: a texture 3 wide can give at most red 0.2, and the
        // small margin only allows for float rounding.
        ASSERT_TRUE(a.r >= 0 && a.r <= (c.width - 1) / 10.0f + 1e-6f) << "pixel " << i;
        ASSERT_TRUE(a.g >= 0 && a.g <= (c.height - 1) / 10.0f + 1e-6f) << "pixel " << i;
      }
    }
  }
}

TEST_F(TextureScaleTest, OnePixelWideSourceScalesBilinearToItsOwnColour) {
  Texture texture(1, 1);
  texture.SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 1});
  // The step is (1 - 1) / 3 = 0 and there is no neighbour to blend with, so both samples have to
  // be the one pixel.
  TextureScale::Bilinear(texture, 3, 3);
  for (const Color& pixel : texture.GetPixels()) EXPECT_EQ(pixel, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(TextureScaleTest, SizesOutsideATexturesRangeAreRefusedAndLeaveTheTexture) {
  const int sizes[][2] = {{0, 4}, {4, 0}, {-3, 4}, {4, Texture::kMaxSize + 1}};
  for (const auto& size : sizes) {
    Texture texture = Coordinates(3, 3);
    // An unchanged version, along with the old width and pixel, shows that the size is checked
    // before anything is modified.
    const std::uint64_t version = texture.version();
    EXPECT_THROW(TextureScale::Bilinear(texture, size[0], size[1]), engine::ArgumentError);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.GetPixel(2, 1), Color(0.2f, 0.1f, 0.5f, 1));
  }
}

TEST_F(TextureScaleTest, ScalesFromTwoThreadsAtOnceDoNotMix) {
  TextureScale::SetProcessorCount(4);
  // The expected results are made one after the other, before any overlap. In the loop each
  // texture belongs to a single thread, so a difference can only come from state that the two
  // scales share. Several rounds make a real overlap more likely.
  Texture expectedSmall = Coordinates(40, 30);
  Texture expectedLarge = Coordinates(7, 9);
  TextureScale::Point(expectedSmall, 20, 15);
  TextureScale::Bilinear(expectedLarge, 31, 29);
  for (int round = 0; round < 5; ++round) {
    Texture small = Coordinates(40, 30);
    Texture large = Coordinates(7, 9);
    std::thread other([&] { TextureScale::Point(small, 20, 15); });
    TextureScale::Bilinear(large, 31, 29);
    other.join();
    EXPECT_EQ(small.GetPixels(), expectedSmall.GetPixels());
    EXPECT_EQ(large.GetPixels(), expectedLarge.GetPixels());
  }
}

}  // namespace
