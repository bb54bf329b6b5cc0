#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// A picture: a region of a texture. Content makes one from a glyph of an installed font (the
// colour emoji font gives the game its characters, props and coins), a PNG file or a plain
// colour; code makes one over any texture. Glyph pictures are rendered on first use.
//
// Content fields: `glyph` (the character to draw), `font` (an installed font's name; the colour
// emoji font when empty), `file` (a PNG below the content folder), `color` (the plain colour
// when neither glyph nor file is set; white by default) and `pivot`.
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
  void SetPivot(Vector2 pivot);

  const std::string& glyph() const { return glyph_; }
  void SetGlyph(std::string glyph);
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  const std::string& file() const { return file_; }
  // ArgumentError for an absolute path or one that leaves the content folder.
  void SetFile(std::string file);
  Color color() const { return color_; }
  void SetColor(Color color);

  // The folder `file` is read from (the game's content folder).
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();

 private:
  struct State;
  const State& Resolved() const;
  void Reset();

  mutable std::shared_ptr<State> state_;
  Vector2 pivot_{0.5f, 0.5f};
  std::string glyph_;
  std::string font_;
  std::string file_;
  Color color_ = Color::white();
};

}  // namespace engine
