/*
 * Turns a sprite's content fields into a texture and a pixel rectangle, lazily. The texture, uv
 * and pixelSize getters go through Resolved, which does the work once and caches it in state_.
 * Setters that affect the picture call Reset, so the next getter builds it again. A glyph takes
 * precedence over a file, and a file over the plain colour. The pivot lives outside the cached
 * state, so changing it costs no rebuild.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFiles.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr int kColourSide = 4;

// A function-local static is built on first use, so the root is ready even for code that runs
// during static initialisation.
std::filesystem::path& Root() {
  static std::filesystem::path root = "content";
  return root;
}

// Judges the path's text alone, without touching the disk. Any ".." part is refused, even in
// "a/../b.png", and the root name test also catches Windows paths such as "C:b.png", which are not
// absolute.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

struct Sprite::State {
  std::shared_ptr<Texture> texture;
  Rect pixelRect;
  // Also true after a failed attempt, when texture stays null.
  bool resolved = false;
};

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot)
    : state_(std::make_shared<State>()), pivot_(pivot) {
  if (!texture) throw ArgumentError("A sprite needs a texture");
  state_->texture = std::move(texture);
  state_->pixelRect = pixelRect;
  // Keeps Resolved from consulting the content fields. A later SetGlyph, SetFont, SetFile or
  // SetColor drops this texture and the picture is then made from the fields.
  state_->resolved = true;
}

void Sprite::SetContentRoot(std::filesystem::path root) {
  Root() = std::move(root);
}
const std::filesystem::path& Sprite::ContentRoot() {
  return Root();
}

// Lets go of this sprite's pointer only; another holder of the same state keeps its picture.
void Sprite::Reset() {
  state_.reset();
}

void Sprite::SetPivot(Vector2 pivot) {
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y))
    throw ArgumentError("A sprite's pivot must be finite");
  pivot_ = pivot;
}

void Sprite::SetGlyph(std::string glyph) {
  glyph_ = std::move(glyph);
  Reset();
}

void Sprite::SetFont(std::string font) {
  font_ = std::move(font);
  Reset();
}

void Sprite::SetFile(std::string file) {
  // An empty path is allowed and means no file. The check comes before the assignment, so a
  // refused path leaves the sprite as it was.
  if (!file.empty() && !StaysInside(std::filesystem::path(file)))
    throw ArgumentError("A sprite's file is a path inside the content folder, not \"" + file +
                        "\"");
  file_ = std::move(file);
  Reset();
}

void Sprite::SetColor(Color color) {
  color_ = color;
  Reset();
}

const Sprite::State& Sprite::Resolved() const {
  if (!state_) state_ = std::make_shared<State>();
  State& state = *state_;
  if (state.resolved) return state;
  // Set before the work, so a picture that fails is tried and logged once rather than at every
  // getter call. Reset allows another try.
  state.resolved = true;
  std::string error;
  if (!glyph_.empty()) {
    const std::string fontFile = font_.empty() ? kEmojiFontFile : FindFontFile(font_, error);
    FontFace* face = fontFile.empty() ? nullptr : FontFace::Get(fontFile, kEmojiStrike);
    std::size_t index = 0;
    char32_t codepoint = 0;
    // Skips leading format codepoints and stops at the first other one; only that codepoint is
    // drawn and the rest of the string is ignored.
    while (index < glyph_.size() && (codepoint == 0 || IsFormatCodepoint(codepoint)))
      codepoint = NextCodepoint(glyph_, index);
    const Glyph* drawn = face ? face->GetGlyph(codepoint) : nullptr;
    if (drawn && drawn->page) {
      // Shares ownership of the font's page, so many glyph sprites can use one texture, each with
      // its own rectangle.
      state.texture = drawn->page;
      state.pixelRect = drawn->inkRect;
    } else if (error.empty()) {
      error = "the font has no picture for \"" + glyph_ + "\"";
    }
  } else if (!file_.empty()) {
    std::shared_ptr<Texture> loaded = LoadPng(Root() / file_, error);
    if (loaded) {
      // The size must be read before the move below empties the pointer.
      state.pixelRect = Rect(0.0f, 0.0f, static_cast<float>(loaded->width()),
                             static_cast<float>(loaded->height()));
      state.texture = std::move(loaded);
    }
  } else {
    auto plain = std::make_shared<Texture>(kColourSide, kColourSide);
    plain->SetPixels(std::vector<Color>(kColourSide * kColourSide, color_));
    plain->Apply();
    state.pixelRect = Rect(0.0f, 0.0f, kColourSide, kColourSide);
    state.texture = std::move(plain);
  }
  if (!state.texture) Log::Error("Sprite \"" + name() + "\" cannot be made: " + error, this);
  return state;
}

const Texture* Sprite::texture() const {
  return Resolved().texture.get();
}

Rect Sprite::uv() const {
  const State& state = Resolved();
  if (!state.texture) return {};
  const auto w = static_cast<float>(state.texture->width());
  const auto h = static_cast<float>(state.texture->height());
  // A 64 x 64 region at (64, 32) of a 256 x 128 texture gives (0.25, 0.25, 0.25, 0.5). Texture
  // sides are at least 1, so the divisions are defined.
  return {state.pixelRect.x / w, state.pixelRect.y / h, state.pixelRect.width / w,
          state.pixelRect.height / h};
}

Vector2 Sprite::pixelSize() const {
  const State& state = Resolved();
  return state.texture ? state.pixelRect.size() : Vector2::zero();
}

}  // namespace engine
