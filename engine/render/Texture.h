#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// How a texture is sampled between its pixels.
enum class FilterMode { Point, Bilinear };
// What a texture shows outside 0..1.
enum class TextureWrapMode { Clamp, Repeat };

// An image in memory: width × height RGBA pixels in single precision, row 0 at the bottom.
// Changes reach the screen after Apply.
class Texture {
 public:
  // The largest width or height a texture may have.
  static constexpr int kMaxSize = 8192;

  // ArgumentError unless both sides are in 1..kMaxSize. The pixels start clear.
  Texture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The pixel at column x, row y (row 0 at the bottom); ArgumentOutOfRangeError outside.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // All pixels, row by row from the bottom.
  const std::vector<Color>& GetPixels() const { return pixels_; }
  // ArgumentError unless `pixels` holds width × height colours.
  void SetPixels(std::span<const Color> pixels);
  // Fills a block of pixels from `pixels` (w × h, rows from the bottom).
  void SetPixels(int x, int y, int w, int h, std::span<const Color> pixels);
  // New size; the pixels are cleared. Same limits as the constructor.
  void Resize(int width, int height);
  // New size and pixels at once, taking `pixels` (width × height colours, rows from the bottom).
  // ArgumentError, with the texture untouched, for a size out of limits or a pixel count that
  // does not match it.
  void ResizeWithPixels(int width, int height, std::vector<Color> pixels);
  // Hands the pixels to the renderer: it uploads them before the next draw that uses them.
  void Apply() { ++version_; }

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  // Unique for the process's life: the renderer's upload cache keys on it.
  std::uint64_t id() const { return id_; }
  // Grows with every Apply.
  std::uint64_t version() const { return version_; }

 private:
  static void CheckSize(int width, int height);
  std::size_t IndexOf(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

}  // namespace engine
