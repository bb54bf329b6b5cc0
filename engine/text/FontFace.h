#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture;

// One rendered glyph: its box (the pen's cell, as wide as the glyph's image and as high as
// the font) on an atlas page.
struct Glyph {
  std::shared_ptr<Texture> page;  // null for a glyph with no pixels (a space)
  Rect pixelRect;                 // on the page, rows from the bottom
  Rect inkRect;                   // the part of pixelRect that has pixels
  float advance = 0.0f;           // pen advance in pixels
  bool colour = false;            // keeps its own colours (a colour emoji)
};

// A font opened at one pixel size, with its glyphs rendered on first use onto shared atlas
// pages. Faces live as long as the process; use them on the main thread.
class FontFace {
 public:
  // The face of the font file at `pixelSize` (clamped to 1..kMaxPixelSize), or nullptr when
  // the file cannot be opened (logged once per file).
  static FontFace* Get(const std::string& file, int pixelSize);
  static constexpr int kMaxPixelSize = 512;

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }
  int height() const { return height_; }
  int lineSkip() const { return lineSkip_; }
  bool Provides(char32_t codepoint) const;
  // The glyph, rendered now if it was not yet; nullptr when the font lacks it.
  const Glyph* GetGlyph(char32_t codepoint);

 private:
  struct Impl;
  FontFace(std::unique_ptr<Impl> impl, int pixelSize);
  Glyph Render(char32_t codepoint);
  Rect Place(int w, int h);

  std::unique_ptr<Impl> impl_;
  int pixelSize_ = 0;
  int ascent_ = 0;
  int height_ = 0;
  int lineSkip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
