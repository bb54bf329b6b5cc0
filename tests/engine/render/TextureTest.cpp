/*
 * Checks the pixel grid of a texture and its way to and from PNG files. Coordinates start at the
 * bottom row, a change of size raises the version, and a refused resize leaves the texture as it
 * was. The PNG tests write real files to the temporary folder and read them back; one of them
 * forks, so that a limit on file size binds the child process alone.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(TextureTest, PixelsAreAddressedFromTheBottomRow) {
  Texture texture(3, 2);
  texture.SetPixel(0, 0, Color::red());
  texture.SetPixel(2, 1, Color::blue());
  // The flat list starts at the bottom left, (0, 0), and ends at the top right, which is (2, 1) in
  // a 3 × 2 texture.
  EXPECT_EQ(texture.GetPixels().front(), Color::red());
  EXPECT_EQ(texture.GetPixels().back(), Color::blue());
  EXPECT_EQ(texture.GetPixel(1, 1), Color::clear());
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
    EXPECT_THROW(texture.GetPixel(x, y), ArgumentOutOfRangeError);
    EXPECT_THROW(texture.SetPixel(x, y, Color::red()), ArgumentOutOfRangeError);
  }
  EXPECT_THROW(texture.SetPixels(std::vector<Color>(5)), ArgumentError);
  // The four colours do fill a 2 × 2 block, so only its place is wrong: from (2, 1) it would reach
  // x = 3 and y = 2, each one past the end.
  EXPECT_THROW(texture.SetPixels(2, 1, 2, 2, std::vector<Color>(4)), ArgumentOutOfRangeError);
}

TEST(TextureTest, SizesOutsideTheLimitsAreRefused) {
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-4, 4}, {Texture::kMaxSize + 1, 1}}) {
    EXPECT_THROW(Texture(w, h), ArgumentError);
  }
  Texture texture(2, 2);
  texture.SetPixel(1, 1, Color::red());
  const auto before = texture.version();
  texture.Resize(4, 1);
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.GetPixel(3, 0), Color::clear());
  EXPECT_GT(texture.version(), before);
  EXPECT_THROW(texture.Resize(0, 3), ArgumentError);
  EXPECT_EQ(texture.width(), 4);
}

TEST(TextureTest, ResizeWithPixelsTakesSizeAndPixelsTogether) {
  Texture texture(2, 2);
  // Three colours fit 3 × 1 but not 2 × 2, so the same list serves the accepted call and the
  // refused one.
  std::vector<Color> pixels(3, Color::blue());
  pixels[2] = Color::red();
  const auto before = texture.version();
  texture.ResizeWithPixels(3, 1, pixels);
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 1);
  EXPECT_EQ(texture.GetPixel(2, 0), Color::red());
  EXPECT_GT(texture.version(), before);
  EXPECT_THROW(texture.ResizeWithPixels(2, 2, pixels), ArgumentError);
  EXPECT_THROW(texture.ResizeWithPixels(0, 3, {}), ArgumentError);
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.GetPixel(2, 0), Color::red());
}

TEST(PngFileTest, RoundTripKeepsPixelsAndRowOrder) {
  Texture texture(4, 3);
  // The index (x + y) % 4 shifts by one per row, so the top and bottom rows differ and a flipped
  // picture fails. The third colour has alpha 0 and full blue, which shows that a transparent
  // pixel keeps its colour.
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}, {0.2f, 0.4f, 0.6f, 0.8f}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, colours[(x + y) % 4]);
  // Out-of-range and NaN channels are written clamped.
  texture.SetPixel(3, 2, {2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f});
  const auto path = std::filesystem::temp_directory_path() / "texture-round-trip.png";
  std::string error;
  ASSERT_TRUE(SavePng(texture, path, error)) << error;
  const auto loaded = LoadPng(path, error);
  ASSERT_NE(loaded, nullptr) << error;
  ASSERT_EQ(loaded->width(), 4);
  ASSERT_EQ(loaded->height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (x == 3 && y == 2) continue;
      const Color want = colours[(x + y) % 4];
      const Color got = loaded->GetPixel(x, y);
      // One step of an 8-bit channel is allowed, since a value such as 0.5 * 255 = 127.5 has no
      // exact byte.
      EXPECT_NEAR(got.r, want.r, 1.0f / 255) << x << "," << y;
      EXPECT_NEAR(got.g, want.g, 1.0f / 255);
      EXPECT_NEAR(got.b, want.b, 1.0f / 255);
      EXPECT_NEAR(got.a, want.a, 1.0f / 255);
    }
  }
  // 2 comes back as 1, -1 as 0 and NaN as 0.
  EXPECT_EQ(loaded->GetPixel(3, 2), Color(1, 0, 0, 1));
  std::filesystem::remove(path);
}

// A child process whose files may not grow past 64 bytes writes a larger picture: the save
// fails and leaves neither the picture nor its temporary file behind.
TEST(PngFileTest, AWriteThatFailsPartWayLeavesNoFileBehind) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("swapsprint-png-limit-" + std::to_string(::getpid()) + ".png");
  Texture texture(32, 32);
  // Varied pixels keep the picture from compressing to next to nothing, so its file must pass the
  // 64-byte limit.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      texture.SetPixel(x, y, Color((x * 7 % 32) / 31.0f, y / 31.0f, 0.5f));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error instead, and SavePng gets the chance to clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // The result travels as the exit code, 0 for a refused save and 2 for a reported success.
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    const bool saved = SavePng(texture, path, error);
    ::_exit(saved ? 2 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code has a meaning only after a normal exit, so a child ended by a signal has to fail
  // here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(PngFileTest, BrokenInputIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(DecodePng({}, error), nullptr);
  EXPECT_FALSE(error.empty());
  const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
  // Emptied so that the next check sees a message of this call and not one left over from the
  // last.
  error.clear();
  EXPECT_EQ(DecodePng(junk, error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(LoadPng("/nonexistent/picture.png", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
  Texture texture(1, 1);
  EXPECT_FALSE(SavePng(texture, "/nonexistent/folder/out.png", error));
}

}  // namespace
}  // namespace engine
