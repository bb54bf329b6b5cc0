/*
 * Exercises the three places a sprite can get its pixels from: a plain colour, a PNG below the
 * content root and a glyph of a font. The content root is static state of Sprite, so the file test
 * keeps the old root, points it at a temporary folder and puts it back before that folder is
 * deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(SpriteTest, PlainColourIsTheDefaultPicture) {
  Sprite sprite;
  ASSERT_NE(sprite.texture(), nullptr);
  EXPECT_EQ(sprite.texture()->GetPixel(0, 0), Color::white());
  sprite.SetColor(Color::green());
  EXPECT_EQ(sprite.texture()->GetPixel(1, 1), Color::green());
  EXPECT_EQ(sprite.uv(), Rect(0, 0, 1, 1));
}

TEST(SpriteTest, FileIsReadBelowTheContentFolderOnly) {
  const auto root = std::filesystem::temp_directory_path() / "sprite-test-content";
  std::filesystem::create_directories(root / "pictures");
  Texture picture(6, 4);
  // The far corner of a 6 × 4 picture: swapped axes or a flipped row order on the way through the
  // file would move it away from (5, 3).
  picture.SetPixel(5, 3, Color::red());
  std::string error;
  ASSERT_TRUE(SavePng(picture, root / "pictures" / "corner.png", error)) << error;
  const auto previous = Sprite::ContentRoot();
  Sprite::SetContentRoot(root);
  Sprite sprite;
  sprite.SetFile("pictures/corner.png");
  ASSERT_NE(sprite.texture(), nullptr);
  EXPECT_EQ(sprite.pixelSize(), Vector2(6, 4));
  EXPECT_EQ(sprite.texture()->GetPixel(5, 3), Color(1, 0, 0, 1));
  for (const char* outside : {"/etc/passwd", "../secret.png", "pictures/../../x.png"}) {
    EXPECT_THROW(sprite.SetFile(outside), ArgumentError) << outside;
  }
  Sprite missing;
  missing.SetFile("pictures/none.png");
  {
    LogCapture log;
    // Two calls and one logged error show that a failed load is not tried again on each request.
    EXPECT_EQ(missing.texture(), nullptr);
    EXPECT_EQ(missing.texture(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // the reason, once
  }
  EXPECT_EQ(missing.pixelSize(), Vector2::zero());
  Sprite::SetContentRoot(previous);
  std::filesystem::remove_all(root);
}

TEST(SpriteTest, GlyphOfAnUnknownFontOrMissingCharacterIsReported) {
  LogCapture log;
  Sprite unknownFont;
  unknownFont.SetFont("No Such Font");
  unknownFont.SetGlyph("A");
  EXPECT_EQ(unknownFont.texture(), nullptr);
  Sprite lettered;
  lettered.SetFont("DejaVu Sans");
  lettered.SetGlyph("A");
  ASSERT_NE(lettered.texture(), nullptr);
  EXPECT_GT(lettered.pixelSize().y, 40.0f);
  // The capture spans both sprites, so the one error belongs to the unknown font and the lettered
  // sprite logged none.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
