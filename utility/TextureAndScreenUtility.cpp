/*
 * Captures the middle of the screen to an image and a PNG file, stamps watermarks and rescales
 * textures. A capture runs from ScreenShotRoutine, which checks the arguments, to Capture, which
 * waits, to ReadScreen and, if asked, WriteImageToDisk; the observer is called last. Scaling
 * either goes through TextureScale, in place, or draws into a render target that stays active
 * until the next such draw. The state shared between calls is that target and photoFilePath.
 */
#include "utility/TextureAndScreenUtility.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/DrawTexture.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Screen.h"
#include "utility/TextureScale.h"
#include "utility/Yielders.h"

namespace util {

namespace {

using engine::Color;
using engine::Texture;

// With ".png.partial" appended a name reaches at most 212 characters, within the 255 bytes that
// common file systems allow.
constexpr std::size_t kMaxNameLength = 200;

// Owns the single active target, created empty on first use. Assigning a new one destroys the old,
// so a pointer obtained from activeRenderTarget is valid only until the next _gpu_scale.
std::unique_ptr<engine::RenderTarget>& ActiveTarget() {
  static std::unique_ptr<engine::RenderTarget> target;
  return target;
}

// The name as it can be shown in a message: printable ASCII kept, other bytes as \xNN.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, kMaxNameLength)) {
    // Without the unsigned cast a byte such as 0xE9 could be sign-extended and printed as
    // FFFFFFE9. As it is, an escape takes four characters and a terminator, which fit the buffer.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  if (text.size() > kMaxNameLength) out += "...";
  return out;
}

bool IsPlainNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// Called twice on the way to a file: by ScreenShotRoutine, so that a bad name fails before the
// delay, and by WriteImageToDisk, which can also be called directly.
void CheckFileName(std::string_view name) {
  const bool plain = !name.empty() && name.size() <= kMaxNameLength &&
                     name.find("..") == std::string_view::npos &&
                     std::all_of(name.begin(), name.end(), IsPlainNameCharacter);
  if (!plain) {
    throw engine::ArgumentError(
        "A screenshot name is a plain file name (letters, digits, '-', "
        "'_' and '.', at most 200, no \"..\"), not \"" +
        Printable(name) + "\"");
  }
}

void MakeOpaque(Texture& texture) {
  std::vector<Color> pixels = texture.GetPixels();
  for (Color& pixel : pixels) pixel.a = 1.0f;
  texture.SetPixels(std::span<const Color>(pixels));
}

// A watermark coordinate past its edge, as the texture's wrap mode samples it.
int Sample(int coordinate, int size, engine::TextureWrapMode wrap) {
  // The second modulo keeps the result in range for negative coordinates too. With size 4,
  // coordinate 5 samples 1 when repeating and 3 when clamped.
  if (wrap == engine::TextureWrapMode::Repeat) return ((coordinate % size) + size) % size;
  return std::clamp(coordinate, 0, size - 1);
}

// Whatever lies at `path` is removed first and the file is then created afresh, so a link
// left there is never followed and the bytes land nowhere but in the folder.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::remove(path);
  // The "x" makes fopen fail if something has appeared at the path since the removal, instead of
  // opening it.
  std::FILE* out = std::fopen(path.c_str(), "wbx");
  if (out == nullptr) {
    throw std::filesystem::filesystem_error("Could not create the screenshot", path,
                                            std::error_code(errno, std::generic_category()));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts as well, because buffered bytes may reach the disk only at that point.
  if (std::fclose(out) != 0 || !written) {
    throw std::filesystem::filesystem_error("Could not write the screenshot", path,
                                            std::make_error_code(std::errc::io_error));
  }
}

}  // namespace

// A plain function rather than a coroutine, so the checks throw during the call and not when the
// routine is first advanced. A negative delay passes them.
engine::Enumerator TextureAndScreenUtility::ScreenShotRoutine(
    Observer observer, std::stop_token /*cancellationToken*/, std::string screenShotName,
    int32_t yOffect, float ratio, float delay, engine::Camera* /*camera*/, bool writeToDisk) {
  if (!std::isfinite(delay))
    throw engine::ArgumentError("A screenshot delay is a finite number of seconds");
  if (!std::isfinite(ratio) || !(ratio > 0.0f))
    throw engine::ArgumentError("A screenshot ratio is a positive finite number");
  if (writeToDisk) CheckFileName(screenShotName);
  return Capture(std::move(observer), std::move(screenShotName), yOffect, ratio, delay,
                 writeToDisk);
}

// A coroutine that takes its arguments by value: they are kept in its frame across the waits,
// where references to the caller's objects could dangle.
engine::Enumerator TextureAndScreenUtility::Capture(Observer observer, std::string screenShotName,
                                                    int32_t yOffect, float ratio, float delay,
                                                    bool writeToDisk) {
  photoFilePath.clear();
  co_yield *Yielders::GetWaitForSeconds(delay);
  // The frame is requested after the delay and before the wait for its end, which is when
  // ReadScreen reads the pixels. Without a current world the request is skipped.
  if (engine::World* world = engine::World::Current())
    engine::RenderSystem::Of(*world).RequestFrame();
  co_yield *Yielders::EndOfFrame();
  std::shared_ptr<Texture> image = ReadScreen(yOffect, ratio);
  if (writeToDisk) {
    try {
      WriteImageToDisk(screenShotName, *image);
    } catch (const std::exception& error) {
      // A failed write is only logged: the observer still receives the image, and photoFilePath
      // stays empty as cleared above.
      engine::Log::Exception(error);
    }
  }
  if (observer.onNext) observer.onNext(image);
  if (observer.onCompleted) observer.onCompleted();
}

std::shared_ptr<Texture> TextureAndScreenUtility::ReadScreen(int32_t yOffect, float ratio) {
  const int screenHeight = engine::Screen::height();
  const int screenWidth = std::max(engine::Screen::width(), 1);
  // The division is between integers, so only a screen at least twice as high as wide uses its
  // full width. 1080 x 2400 gives 1080 columns, while 1920 x 1080 gives 1080 / 1.77, cut to 610.
  const int captureWidth = screenHeight / screenWidth >= 2
                               ? screenWidth
                               : static_cast<int>(static_cast<float>(screenHeight) / 1.77f);
  const float height = ratio * static_cast<float>(captureWidth);
  // Tested as a float before the cast to int, since a huge ratio would not fit. The form !(...)
  // also rejects NaN, and the limit of kMaxSize + 1 admits fractions that truncate to kMaxSize.
  if (!(height >= 1.0f && height < static_cast<float>(Texture::kMaxSize + 1)) || captureWidth < 1) {
    throw engine::ArgumentError("A screenshot of " + std::to_string(captureWidth) + " x " +
                                std::to_string(height) + " pixels cannot be made");
  }
  const int captureHeight = static_cast<int>(height);
  const int half = static_cast<int>(static_cast<float>(screenHeight) * 0.5f);
  // The shift is limited to half the screen height either way, for example 960 pixels on a screen
  // 1920 high.
  const int offset = std::clamp(yOffect, -half, half);
  const int left = static_cast<int>(std::floor(screenWidth * 0.5f - captureWidth * 0.5f));
  const int bottom =
      static_cast<int>(std::floor(screenHeight * 0.5f - captureHeight * 0.5f)) + offset;

  auto image = std::make_shared<Texture>(captureWidth, captureHeight);
  engine::World* world = engine::World::Current();
  if (world != nullptr) {
    const engine::Vector2 frame = engine::RenderSystem::Of(*world).screenSize();
    // The wanted area can overhang the frame, so only the overlap is read and then placed at its
    // offset. On a 1080 x 1920 screen the width is 1084 and left is -2; columns 0 to 1079 are read
    // and land at column 2. Pixels outside the overlap keep the new image's initial colour.
    const int x0 = std::max(left, 0);
    const int y0 = std::max(bottom, 0);
    const int x1 = std::min(left + captureWidth, static_cast<int>(frame.x));
    const int y1 = std::min(bottom + captureHeight, static_cast<int>(frame.y));
    Texture part(1, 1);
    if (x1 > x0 && y1 > y0 &&
        engine::RenderSystem::Of(*world).ReadPixels(
            engine::Rect(static_cast<float>(x0), static_cast<float>(y0),
                         static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)),
            part)) {
      image->SetPixels(x0 - left, y0 - bottom, part.width(), part.height(), part.GetPixels());
    }
  }
  // Applied to the whole image, so neither the frame's alpha nor the uncovered border makes the
  // screenshot translucent.
  MakeOpaque(*image);
  image->Apply();
  return image;
}

engine::Texture& TextureAndScreenUtility::AddWatermark(engine::Texture& background,
                                                       const engine::Texture& watermark,
                                                       WaterMarkPosition position) {
  const int bw = background.width();
  const int bh = background.height();
  const int ww = watermark.width();
  const int wh = watermark.height();
  int x0 = 0;
  int y0 = 0;
  switch (position) {
    case WaterMarkPosition::RightTop:
      y0 = bh - wh;
      break;
    case WaterMarkPosition::LeftTop:
      x0 = bw - ww;
      y0 = bh - wh;
      break;
    case WaterMarkPosition::RightBottom:
      break;
    case WaterMarkPosition::LeftBottom:
      x0 = bw - ww;
      break;
    default:
      throw engine::ArgumentError("Unknown watermark position " +
                                  std::to_string(static_cast<int>(position)));
  }
  std::vector<Color> pixels = background.GetPixels();
  const std::vector<Color>& mark = watermark.GetPixels();
  // The stamp runs from its origin to the far edges of the background. A watermark larger than the
  // background has a negative origin and loses its near side: widths 120 on 100 give x0 = -20, so
  // column 0 samples watermark column 20.
  for (int y = std::max(y0, 0); y < bh; ++y) {
    const int my = Sample(y - y0, wh, watermark.wrapMode());
    for (int x = std::max(x0, 0); x < bw; ++x) {
      const int mx = Sample(x - x0, ww, watermark.wrapMode());
      const Color p = mark[static_cast<std::size_t>(my) * ww + mx];
      Color& pixel = pixels[static_cast<std::size_t>(y) * bw + x];
      // The watermark's alpha is the weight: 0 leaves the background pixel, 1 replaces it, and
      // 0.25 mixes in a quarter of the mark.
      pixel = Color::Lerp(pixel, p, p.a);
    }
  }
  background.SetPixels(std::span<const Color>(pixels));
  background.Apply();
  return background;
}

engine::Texture& TextureAndScreenUtility::ScaleTextureUseMutilThread(engine::Texture& src,
                                                                     int32_t width, int32_t height,
                                                                     engine::FilterMode mode) {
  if (mode == engine::FilterMode::Bilinear) {
    TextureScale::Bilinear(src, width, height);
  } else {
    TextureScale::Point(src, width, height);
  }
  return src;
}

void TextureAndScreenUtility::_gpu_scale(engine::Texture& src, int32_t width, int32_t height,
                                         engine::FilterMode fmode) {
  // The source is altered: it keeps this filter mode after the call.
  src.SetFilterMode(fmode);
  src.Apply();
  std::unique_ptr<engine::RenderTarget> target =
      engine::RenderTarget::CreateOffscreen(width, height);
  target->Clear(Color::clear());
  engine::DrawTexture(
      *target, src,
      engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
  // Stored only after the drawing, so an exception before this line leaves the previous target
  // active.
  ActiveTarget() = std::move(target);
}

engine::RenderTarget* TextureAndScreenUtility::activeRenderTarget() {
  return ActiveTarget().get();
}

std::unique_ptr<engine::Texture> TextureAndScreenUtility::ScaleTextureUseRenderTarget(
    engine::Texture& src, int32_t width, int32_t height, engine::FilterMode mode) {
  _gpu_scale(src, width, height, mode);
  auto result = std::make_unique<Texture>(width, height);
  // Reads the target that _gpu_scale has just made active, so no other scaling may come between
  // the two calls. The target stays active after the return.
  ActiveTarget()->ReadPixels(
      engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), *result);
  MakeOpaque(*result);
  result->SetWrapMode(engine::TextureWrapMode::Clamp);
  return result;
}

void TextureAndScreenUtility::WriteImageToDisk(std::string_view fileName,
                                               const engine::Texture& imageOverview) {
  CheckFileName(fileName);
  const std::string name(fileName);
  const std::filesystem::path folder = engine::Application::temporaryCachePath();
  const std::filesystem::path path = folder.string() + "/" + name + ".png";
  std::vector<std::uint8_t> bytes;
  std::string error;
  // Encoding comes before any file access, so an image that cannot be encoded leaves the disk
  // untouched.
  if (!engine::EncodePng(imageOverview, bytes, error))
    throw engine::InvalidOperationError("Could not encode the screenshot: " + error);
  // Written beside it and moved over it, so a failed write keeps the earlier file.
  const std::filesystem::path partial = folder / (name + ".png.partial");
  try {
    WriteBytes(partial, bytes);
    std::filesystem::rename(partial, path);
  } catch (...) {
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // cannot replace the exception being rethrown.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
  photoFilePath = path.string();
}

}  // namespace util
