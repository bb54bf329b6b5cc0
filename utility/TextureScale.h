#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Texture;
}

namespace util {

// Rescales a texture in place on the processor: the target rows are split among one worker
// thread per core, the calling thread taking the last slice. One scale runs at a time in the
// process; a second caller waits for the first to finish.
class TextureScale {
 public:
  // A half-open range of target rows.
  struct ThreadData {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const ThreadData&) const = default;
  };

  static void Point(engine::Texture& tex, int32_t newWidth, int32_t newHeight);
  static void Bilinear(engine::Texture& tex, int32_t newWidth, int32_t newHeight);
  // ArgumentError, with the texture untouched, unless both new sides are 1 to
  // Texture::kMaxSize.
  static void ThreadedScale(engine::Texture& tex, int32_t newWidth, int32_t newHeight,
                            bool useBilinear);

  // The slices for `processorCount` cores and `newHeight` rows: one per core while there are
  // rows for it, the last (the caller's) taking the remainder.
  static std::vector<ThreadData> Slices(int32_t processorCount, int32_t newHeight);
  // The cores a scale splits among; 0 (the default) means the device's.
  static void SetProcessorCount(int32_t count);
  static int32_t processorCount();

 private:
  static void Prepare(const engine::Texture& tex, int32_t newWidth, int32_t newHeight,
                      bool useBilinear);
  static void RunSlices(const std::vector<ThreadData>& slices, bool useBilinear);
  static void ScaleSlice(ThreadData rows, bool useBilinear);
  static void PointScale(ThreadData rows);
  static void BilinearScale(ThreadData rows);

  // The source texture's own pixels, read in place: it is left alone until every slice is done.
  static inline std::span<const engine::Color> texColors_;
  static inline std::vector<engine::Color> newColors_;
  static inline int32_t w_ = 0;
  static inline int32_t h_ = 0;
  static inline float ratioX_ = 0.0f;
  static inline float ratioY_ = 0.0f;
  static inline int32_t w2_ = 0;
  static inline int32_t finishCount_ = 0;
  static inline std::mutex mutex_;
  static inline std::condition_variable finished_;
  // Held for a whole scale: the working state above is shared.
  static inline std::mutex scaleLock_;
  static inline std::atomic<int32_t> processorCount_{0};
};

}  // namespace util
