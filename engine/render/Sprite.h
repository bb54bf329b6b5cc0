#pragma once

#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// A picture: a region of a texture. Content makes one from a glyph of an installed font (the
// colour emoji font gives the game its characters, props and coins), a PNG file or a plain
// colour; code makes one over any texture. Glyph pictures are rendered on first use.
class Sprite : public DataAsset {
 public:
  Sprite() = default;
  Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f});

  // The texture holding the picture (rendered now when it was not yet), or nullptr when the
  // picture cannot be made (the reason was logged once).
  const Texture* texture() const;
  // The picture's part of the texture, in 0..1 texture coordinates (v up).
  Rect uv() const;
  // The picture's size in pixels (width, height); the UI's "native size".
  Vector2 pixelSize() const;
  // Normalised pivot inside the picture.
  Vector2 pivot() const { return pivot_; }

 private:
  struct State;
  mutable std::shared_ptr<State> state_;
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
