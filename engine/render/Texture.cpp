/*
 * Stores an image as one row-major array whose length stays equal to width times height. Renderers
 * notice changes through version_: both resize methods raise it themselves, while SetPixel and
 * SetPixels leave it alone, so that many edits followed by one Apply count as one change.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {
namespace {

std::uint64_t NextTextureId() {
  // Atomic, so textures made on different threads get different ids. Relaxed order is enough
  // because only uniqueness matters. Counting starts at 1.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(int width, int height) : id_(NextTextureId()) {
  Resize(width, height);
}

void Texture::CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw ArgumentError("A texture is 1 to " + std::to_string(kMaxSize) +
                        " pixels on each side, not " + std::to_string(width) + " x " +
                        std::to_string(height));
  }
}

std::size_t Texture::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw ArgumentOutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") is outside the " + std::to_string(width_) + " x " +
                                  std::to_string(height_) + " texture");
  }
  // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9. Widening before the multiplication
  // keeps it out of int arithmetic.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

Color Texture::GetPixel(int x, int y) const {
  return pixels_[IndexOf(x, y)];
}

void Texture::SetPixel(int x, int y, Color color) {
  pixels_[IndexOf(x, y)] = color;
}

void Texture::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) {
    throw ArgumentError("SetPixels needs " + std::to_string(pixels_.size()) + " colours, not " +
                        std::to_string(pixels.size()));
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
  // Negative sides are tested first, since the cast would turn them into huge unsigned values.
  if (w < 0 || h < 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw ArgumentError("SetPixels needs w x h colours");
  // An empty block is accepted at any position; the corner checks below would reject some of them.
  if (w == 0 || h == 0) return;
  // Called only for the exception. Two opposite corners inside mean the whole block is inside, and
  // this is known before any pixel is written.
  IndexOf(x, y);
  IndexOf(x + w - 1, y + h - 1);
  for (int row = 0; row < h; ++row) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row) * w;
    std::copy(from, from + w, pixels_.begin() + static_cast<std::ptrdiff_t>(IndexOf(x, y + row)));
  }
}

void Texture::Resize(int width, int height) {
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  // Clears everything, even when the size does not change.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                 Color::clear());
  ++version_;
}

void Texture::ResizeWithPixels(int width, int height, std::vector<Color> pixels) {
  CheckSize(width, height);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw ArgumentError("ResizeWithPixels needs " + std::to_string(width) + " x " +
                        std::to_string(height) + " colours, not " + std::to_string(pixels.size()));
  }
  width_ = width;
  height_ = height;
  // Takes over the buffer without copying colours, after both checks have passed.
  pixels_ = std::move(pixels);
  ++version_;
}

}  // namespace engine
