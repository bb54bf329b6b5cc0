/*
 * Opens fonts through SDL_ttf and turns characters into glyphs packed on shared texture pages. Get
 * keeps one face for each file and pixel size for the life of the program. GetGlyph draws a
 * character the first time it is asked for: Render rasterizes it and measures its ink, and Place
 * finds room for it on the newest page. Later requests come from the glyph cache.
 */
#include "engine/text/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/PixelBytes.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;

// TTF_Init runs once and its result is remembered, so a failure is not retried.
bool InitFonts() {
  static const bool ready = TTF_Init() == 0;
  return ready;
}

}  // namespace

struct FontFace::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font) TTF_CloseFont(font);
  }
};

FontFace* FontFace::Get(const std::string& file, int pixelSize) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
  static std::set<std::string> failed;
  // Clamped before the key is built, so sizes 0 and 1 share one face.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_pair(file, pixelSize);
  if (auto it = faces.find(key); it != faces.end()) return it->second.get();
  // Failures are kept by file alone: after one, every size not yet open returns nullptr without
  // another attempt or log line.
  if (failed.contains(file)) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (InitFonts()) impl->font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!impl->font) {
    failed.insert(file);
    Log::Error("Cannot open the font " + file + ": " + TTF_GetError());
    return nullptr;
  }
  auto* face = new FontFace(std::move(impl), pixelSize);
  faces.emplace(key, std::unique_ptr<FontFace>(face));
  return face;
}

FontFace::FontFace(std::unique_ptr<Impl> impl, int pixelSize)
    : impl_(std::move(impl)), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(impl_->font);
  height_ = TTF_FontHeight(impl_->font);
  lineSkip_ = TTF_FontLineSkip(impl_->font);
}

FontFace::~FontFace() = default;

bool FontFace::Provides(char32_t codepoint) const {
  return TTF_GlyphIsProvided32(impl_->font, static_cast<Uint32>(codepoint)) != 0;
}

// Returns nullptr only when the font lacks the character. One that is blank or fails to render is
// cached as well, with just its advance.
const Glyph* FontFace::GetGlyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  if (!Provides(codepoint)) return nullptr;
  return &glyphs_.emplace(codepoint, Render(codepoint)).first->second;
}

Glyph FontFace::Render(char32_t codepoint) {
  Glyph glyph;
  int advance = 0;
  TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr,
                     nullptr, &advance);
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(codepoint), {255, 255, 255, 255});
  if (!rendered) return glyph;
  // RGBA32 puts the bytes in r, g, b, a order on any platform, which the indexing below depends
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return glyph;
  const int w = rgba->w;
  const int h = rgba->h;
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  std::vector<Color> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  int inkMinX = w, inkMinY = h, inkMaxX = -1, inkMaxY = -1;
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* line = bytes + static_cast<std::ptrdiff_t>(h - 1 - row) * rgba->pitch;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = line + x * 4;
      pixels[static_cast<std::size_t>(row) * w + x] = {ByteToChannel(p[0]), ByteToChannel(p[1]),
                                                       ByteToChannel(p[2]), ByteToChannel(p[3])};
      if (p[3] == 0) continue;
      // The glyph was drawn in white, so a visible pixel that is clearly not white means the font
      // brings its own colours.
      if (p[0] < 250 || p[1] < 250 || p[2] < 250) glyph.colour = true;
      inkMinX = std::min(inkMinX, x);
      inkMaxX = std::max(inkMaxX, x);
      inkMinY = std::min(inkMinY, row);
      inkMaxY = std::max(inkMaxY, row);
    }
  }
  SDL_FreeSurface(rgba);
  // No visible pixel was found, as with a space, so no page room is used.
  if (inkMaxX < 0) return glyph;
  glyph.pixelRect = Place(w, h);
  // The bounds are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
  glyph.inkRect =
      Rect(glyph.pixelRect.x + static_cast<float>(inkMinX),
           glyph.pixelRect.y + static_cast<float>(inkMinY),
           static_cast<float>(inkMaxX - inkMinX + 1), static_cast<float>(inkMaxY - inkMinY + 1));
  // Read after Place, which may have just added the page.
  glyph.page = pages_.back();
  glyph.page->SetPixels(static_cast<int>(glyph.pixelRect.x), static_cast<int>(glyph.pixelRect.y), w,
                        h, pixels);
  glyph.page->Apply();
  return glyph;
}

// Fills a page in shelves, left to right, each as high as its tallest glyph. A 20 by 30 glyph on a
// new page lands at (1, 1) and moves shelfX_ to 22 and shelfHeight_ to 32.
Rect FontFace::Place(int w, int h) {
  const int padded = std::max(w, h) + kPadding * 2;
  if (padded > kPageSize) {
    pages_.push_back(std::make_shared<Texture>(w, h));
    shelfX_ = shelfY_ = shelfHeight_ = kPageSize;  // a page of its own; the next glyph starts anew
    return {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  }
  // The shelf is closed before the page is tested, because the new shelf's height on the page
  // decides whether the glyph still fits. At shelfX_ 500 a width of 20 needs 522, so it wraps.
  if (!pages_.empty() && shelfX_ + w + kPadding * 2 > kPageSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + kPadding * 2 > kPageSize) {
    pages_.push_back(std::make_shared<Texture>(kPageSize, kPageSize));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  const Rect placed(static_cast<float>(shelfX_ + kPadding), static_cast<float>(shelfY_ + kPadding),
                    static_cast<float>(w), static_cast<float>(h));
  shelfX_ += w + kPadding * 2;
  shelfHeight_ = std::max(shelfHeight_, h + kPadding * 2);
  return placed;
}

}  // namespace engine
