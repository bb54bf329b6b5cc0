#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

// Something the renderer draws into: a window's screen or an offscreen picture on a software
// surface (no display needed). Both can be read back.
class RenderTarget {
 public:
  // An offscreen target of `width` × `height` pixels; ArgumentError for a size a texture
  // cannot have.
  static std::unique_ptr<RenderTarget> CreateOffscreen(int width, int height);

  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const;
  int height() const;
  // A new size for an offscreen target (its picture is cleared); a window's target follows
  // its window and ignores this.
  void Resize(int width, int height);
  void Clear(Color color);
  // The pixels drawn so far (row 0 at the bottom) into `into`, resized to fit.
  void ReadPixels(Texture& into) const;
  // A region (pixels from the bottom left, clamped to the target) into `into`, resized to fit;
  // false when the region holds no pixel.
  bool ReadPixels(Rect region, Texture& into) const;

  struct Impl;
  Impl& impl() { return *impl_; }
  explicit RenderTarget(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
