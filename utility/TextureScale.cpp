/*
 * Resizes a texture in place by splitting the new rows among threads. ThreadedScale holds one lock
 * for the whole job because the pixel buffers, ratios and sizes are shared by all calls: Prepare
 * fills them, RunSlices has each slice write its own rows, and the result is then handed to the
 * texture. Slices only read the source and never overlap in the output, so the pixel loops need no
 * lock; the finish counter has its own.
 */
#include "utility/TextureScale.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/render/Texture.h"

namespace util {

namespace {

using engine::Color;

void CheckSide(int32_t side, const char* what) {
  if (side < 1 || side > engine::Texture::kMaxSize) {
    throw engine::ArgumentError(std::string("A scaled texture's ") + what + " is 1 to " +
                                std::to_string(engine::Texture::kMaxSize) + ", not " +
                                std::to_string(side));
  }
}

}  // namespace

void TextureScale::Point(engine::Texture& tex, int32_t newWidth, int32_t newHeight) {
  ThreadedScale(tex, newWidth, newHeight, false);
}

void TextureScale::Bilinear(engine::Texture& tex, int32_t newWidth, int32_t newHeight) {
  ThreadedScale(tex, newWidth, newHeight, true);
}

// Zero or a negative count returns the choice to the device's own thread count.
void TextureScale::SetProcessorCount(int32_t count) {
  processorCount_ = std::max(count, 0);
}

int32_t TextureScale::processorCount() {
  if (const int32_t set = processorCount_; set > 0) return set;
  const auto device = static_cast<int32_t>(std::thread::hardware_concurrency());
  // hardware_concurrency may report 0 when the count is unknown, hence the minimum of 1.
  return std::max(device, 1);
}

// Splits the rows into half-open ranges, the last of which takes the remainder: 10 rows on 4
// processors give 0-2, 2-4, 4-6 and 6-10. Capping at the number of rows keeps each slice at one
// row or more. The list is never empty, which RunSlices relies on.
std::vector<TextureScale::ThreadData> TextureScale::Slices(int32_t processorCount,
                                                           int32_t newHeight) {
  const int32_t cores = std::min(processorCount, newHeight);
  if (cores < 2) return {{0, std::max(newHeight, 0)}};
  const int32_t slice = newHeight / cores;
  std::vector<ThreadData> slices;
  slices.reserve(static_cast<std::size_t>(cores));
  for (int32_t i = 0; i < cores - 1; ++i) slices.push_back({i * slice, (i + 1) * slice});
  slices.push_back({(cores - 1) * slice, newHeight});
  return slices;
}

void TextureScale::ThreadedScale(engine::Texture& tex, int32_t newWidth, int32_t newHeight,
                                 bool useBilinear) {
  // Both sides are checked before the lock is taken and before the texture or the shared state
  // changes.
  CheckSide(newWidth, "width");
  CheckSide(newHeight, "height");
  const std::lock_guard<std::mutex> scale(scaleLock_);
  Prepare(tex, newWidth, newHeight, useBilinear);
  RunSlices(Slices(processorCount(), newHeight), useBilinear);
  texColors_ = {};
  tex.ResizeWithPixels(newWidth, newHeight, std::move(newColors_));
  newColors_ = {};
  tex.Apply();
}

void TextureScale::Prepare(const engine::Texture& tex, int32_t newWidth, int32_t newHeight,
                           bool useBilinear) {
  texColors_ = tex.GetPixels();
  // Sized in full before the threads start, so they write into fixed storage; the factors are
  // widened first so the product is not computed in 32 bits.
  newColors_.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight),
                    Color());
  if (useBilinear) {
    // Spreads the new pixels over width - 1 intervals, so a right neighbour exists: 4 to 8 pixels
    // gives 0.375, and x = 7 samples 2.625, between columns 2 and 3. A source one pixel wide
    // divides by zero to infinity, whose reciprocal is a ratio of 0.
    ratioX_ = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(tex.width() - 1));
    ratioY_ = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(tex.height() - 1));
  } else {
    ratioX_ = static_cast<float>(tex.width()) / static_cast<float>(newWidth);
    ratioY_ = static_cast<float>(tex.height()) / static_cast<float>(newHeight);
  }
  w_ = tex.width();
  h_ = tex.height();
  w2_ = newWidth;
  finishCount_ = 0;
}

// Starts a thread for each slice but the last, which the caller scales itself. A slice done by the
// caller for want of a thread is counted in ScaleSlice as well, so the wait still reaches its
// target.
void TextureScale::RunSlices(const std::vector<ThreadData>& slices, bool useBilinear) {
  std::vector<std::thread> workers;
  workers.reserve(slices.size() - 1);
  for (std::size_t i = 0; i + 1 < slices.size(); ++i) {
    try {
      workers.emplace_back(&TextureScale::ScaleSlice, slices[i], useBilinear);
    } catch (const std::system_error&) {
      ScaleSlice(slices[i], useBilinear);  // no thread to be had: the caller does it
    }
  }
  ScaleSlice(slices.back(), useBilinear);
  // Checked at least every millisecond, and at once when a slice reports.
  const auto target = static_cast<int32_t>(slices.size());
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (finishCount_ < target) finished_.wait_for(lock, std::chrono::milliseconds(1));
  }
  // Still needed after the count is complete: destroying a std::thread that is joinable ends the
  // program.
  for (std::thread& worker : workers) worker.join();
}

void TextureScale::ScaleSlice(ThreadData rows, bool useBilinear) {
  if (useBilinear) {
    BilinearScale(rows);
  } else {
    PointScale(rows);
  }
  // Taken only after the pixels are written, so slices run in parallel and hold one another up
  // just for the count.
  const std::lock_guard<std::mutex> lock(mutex_);
  ++finishCount_;
  finished_.notify_one();
}

// The working state is read into locals once per slice, so the loops need not reload it past
// every pixel they write. The column index is taken on its own: folded into a single-precision
// row offset, it would lose whole pixels once rows start past 2^24.
void TextureScale::PointScale(ThreadData rows) {
  const float rx = ratioX_;
  const float ry = ratioY_;
  const int32_t sourceWidth = w_;
  const int32_t lastRow = h_ - 1;
  const int32_t width = w2_;
  const Color* source = texColors_.data();
  for (int32_t y = rows.start; y < rows.end; ++y) {
    // The clamp guards against the float product rounding up to one row past the end.
    const int32_t sourceRow = std::min(static_cast<int32_t>(ry * static_cast<float>(y)), lastRow);
    const Color* row = source + static_cast<std::size_t>(sourceRow) * sourceWidth;
    Color* target = newColors_.data() + static_cast<std::size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const int32_t column =
          std::min(static_cast<int32_t>(rx * static_cast<float>(x)), sourceWidth - 1);
      target[x] = row[column];
    }
  }
}

// Neighbours past the last row or column are clamped to it, so a source one pixel wide or
// high reads only its own pixels.
void TextureScale::BilinearScale(ThreadData rows) {
  const float rx = ratioX_;
  const float ry = ratioY_;
  const int32_t sourceWidth = w_;
  const int32_t lastRow = h_ - 1;
  const int32_t width = w2_;
  const Color* source = texColors_.data();
  for (int32_t y = rows.start; y < rows.end; ++y) {
    // The whole part selects the upper of two source rows and the fraction weights the lower: a
    // ratio of 0.375 at y = 3 gives 1.125, so rows 1 and 2 mix with weight 0.125.
    const float sy = ry * static_cast<float>(y);
    const float fy = std::floor(sy);
    const float ty = sy - fy;
    const int32_t y0 = std::min(static_cast<int32_t>(fy), lastRow);
    const Color* row0 = source + static_cast<std::size_t>(y0) * sourceWidth;
    const Color* row1 = source + static_cast<std::size_t>(std::min(y0 + 1, lastRow)) * sourceWidth;
    Color* target = newColors_.data() + static_cast<std::size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const float sx = rx * static_cast<float>(x);
      const float fx = std::floor(sx);
      const float tx = sx - fx;
      const int32_t x0 = std::min(static_cast<int32_t>(fx), sourceWidth - 1);
      const int32_t x1 = std::min(x0 + 1, sourceWidth - 1);
      // Blends along x in both rows, then along y between the results. The weights are fractions
      // from 0 up to but not including 1, so the unclamped form suffices.
      const Color top = Color::LerpUnclamped(row0[x0], row0[x1], tx);
      const Color bottom = Color::LerpUnclamped(row1[x0], row1[x1], tx);
      target[x] = Color::LerpUnclamped(top, bottom, ty);
    }
  }
}

}  // namespace util
