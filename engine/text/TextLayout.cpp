/*
 * Turns UTF-8 text into textured quads placed in a box. LayoutText picks a face, Setter flattens
 * the text into a row of items, BreakLines cuts that row into lines, and a last walk over the
 * lines places the quads. Widths and advances stay in face pixels until that walk, where `unit`
 * turns them into box units. Lines hold indices into the items, so the items must not change once
 * the lines are cut.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSet.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFiles.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Space is kept apart from Glyph because lines may break at it and its width is dropped at a
// line's end.
enum class ItemKind { Glyph, Picture, Space, Break };

struct Item {
  ItemKind kind = ItemKind::Space;
  const Glyph* glyph = nullptr;
  const Sprite* picture = nullptr;
  float scale = 1.0f;    // glyph pixels to face pixels
  float advance = 0.0f;  // face pixels
};

// The half-open range [begin, end) of items on one line; `width` is in face pixels without
// trailing spaces.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;
};

float Finite(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

FontFace* MainFace(const std::string& font, int pixelSize) {
  std::string error;
  std::string file = FindFontFile(font, error);
  if (file.empty()) {
    // Remembering the last bad name keeps a text laid out repeatedly from logging each time; two
    // bad names in alternation would still log at every switch.
    static std::string lastWarned;
    if (lastWarned != font) Log::Warning(error + "; the default font is used");
    lastWarned = font;
    file = kDefaultFontFile;
  }
  FontFace* face = FontFace::Get(file, pixelSize);
  return face ? face : FontFace::Get(kDefaultFontFile, pixelSize);
}

// The name of a <sprite name="x"> tag starting at `index`; moves `index` past the tag.
bool ReadSpriteTag(std::string_view text, std::size_t& index, std::string_view& name) {
  constexpr std::string_view kOpen = "<sprite";
  if (text.substr(index, kOpen.size()) != kOpen) return false;
  const std::size_t close = text.find('>', index);
  if (close == std::string_view::npos) return false;
  std::string_view inside = text.substr(index + kOpen.size(), close - index - kOpen.size());
  const std::size_t key = inside.find("name=");
  if (key == std::string_view::npos) return false;
  inside.remove_prefix(key + 5);
  if (!inside.empty() && (inside.front() == '"' || inside.front() == '\'')) {
    const char quote = inside.front();
    inside.remove_prefix(1);
    // Without a closing quote, find gives npos and the name runs to the end of the tag.
    inside = inside.substr(0, inside.find(quote));
  } else {
    inside = inside.substr(0, std::min(inside.find(' '), inside.find('/')));
  }
  name = inside;
  // `index` moves only on success, so a malformed tag is read as ordinary text from its '<' on.
  index = close + 1;
  return true;
}

class Setter {
 public:
  Setter(const TextStyle& style, FontFace& face) : style_(style), face_(face) {}

  void Parse(std::string_view text, std::vector<Item>& items) {
    for (std::size_t i = 0; i < text.size();) {
      std::string_view name;
      if (text[i] == '<' && ReadSpriteTag(text, i, name)) {
        AddPicture(name, items);
        continue;
      }
      const char32_t c = NextCodepoint(text, i);
      if (c == '\r' || IsFormatCodepoint(c)) continue;
      if (c == '\n') {
        items.push_back({ItemKind::Break});
        continue;
      }
      AddGlyph(c == '\t' ? U' ' : c, items);
    }
  }

 private:
  // Scales the picture to the face's ascent and adds a gap of 5% of that height: a 40x20 picture
  // at ascent 30 is 60 wide and advances 61.5. An unknown name adds no item.
  void AddPicture(std::string_view name, std::vector<Item>& items) {
    const Sprite* picture = style_.sprites ? style_.sprites->Find(name) : nullptr;
    if (!picture || !picture->texture()) return;
    const Vector2 size = picture->pixelSize();
    const float height = static_cast<float>(face_.ascent());
    const float width = size.y > 0.0f ? height * size.x / size.y : height;
    items.push_back({ItemKind::Picture, nullptr, picture, 1.0f, width + height * 0.05f});
  }

  // Tries the main face, then the emoji face, then U+FFFD from the main face; a character that
  // finds none of these is dropped.
  void AddGlyph(char32_t c, std::vector<Item>& items) {
    Item item{c == U' ' ? ItemKind::Space : ItemKind::Glyph};
    item.glyph = face_.GetGlyph(c);
    if (!item.glyph) {
      if (FontFace* emoji = Emoji(); emoji && emoji->Provides(c)) {
        item.glyph = emoji->GetGlyph(c);
        // The emoji face is opened at its fixed strike size, so its glyphs are scaled to the main
        // face's height.
        item.scale = static_cast<float>(face_.height()) / static_cast<float>(emoji->height());
      } else {
        item.glyph = face_.GetGlyph(0xFFFD);
      }
    }
    if (!item.glyph) return;
    item.advance = item.glyph->advance * item.scale;
    items.push_back(item);
  }

  // Opened at the first character the main face lacks; the flag keeps a failed open from being
  // tried again for this text.
  FontFace* Emoji() {
    if (!emojiTried_) emoji_ = FontFace::Get(kEmojiFontFile, kEmojiStrike);
    emojiTried_ = true;
    return emoji_;
  }

  const TextStyle& style_;
  FontFace& face_;
  FontFace* emoji_ = nullptr;
  bool emojiTried_ = false;
};

float WidthOf(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
  while (end > begin && items[end - 1].kind == ItemKind::Space) --end;
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) width += items[i].advance;
  return width;
}

// Fills lines greedily, breaking at the last space or, if the line has none, before the item that
// overflows. With items 10 wide and a limit of 40, "aa bb" overflows at the second b: the line
// ends at the space with width 20, and the next starts at the first b. The `i > start` test lets
// an item wider than the limit stand alone instead of producing empty lines.
void BreakLines(const std::vector<Item>& items, float maxWidth, std::vector<Line>& lines) {
  std::size_t start = 0;
  std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
  float pen = 0.0f;
  auto push = [&](std::size_t end) { lines.push_back({start, end, WidthOf(items, start, end)}); };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind == ItemKind::Break) {
      push(i);
      start = i + 1;
      pen = 0.0f;
      continue;
    }
    if (item.kind == ItemKind::Space) {
      lastSpace = i;
    } else if (pen + item.advance > maxWidth && i > start) {
      // A space before `start` belongs to an earlier line and cannot be broken at again.
      const bool atSpace =
          lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace >= start;
      push(atSpace ? lastSpace : i);
      start = atSpace ? lastSpace + 1 : i;
      for (std::size_t s = start; s < i && items[s].kind == ItemKind::Space; ++s) ++start;
      pen = WidthOf(items, start, i);
    }
    pen += item.advance;
  }
  // Runs even with no items, so there is at least one line, and a text ending in a newline gets an
  // empty last one.
  push(items.size());
}

float UnwrappedWidth(const std::vector<Item>& items) {
  float widest = 0.0f;
  std::size_t start = 0;
  // Runs one past the end so that the stretch after the last break is measured too.
  for (std::size_t i = 0; i <= items.size(); ++i) {
    if (i < items.size() && items[i].kind != ItemKind::Break) continue;
    widest = std::max(widest, WidthOf(items, start, i));
    start = i + 1;
  }
  return widest;
}

// Column and Row rely on TextAnchor listing its values row by row, three to a row: LowerCenter is
// 7, giving column 1 and row 2.
int Column(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}

Rect PageUv(const Glyph& glyph) {
  const auto w = static_cast<float>(glyph.page->width());
  const auto h = static_cast<float>(glyph.page->height());
  const Rect& r = glyph.pixelRect;
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace

void LayoutText(std::string_view utf8, const TextStyle& style, Vector2 boxSize, float pixelsPerUnit,
                TextLayoutResult& out) {
  out.quads.clear();
  out.preferredSize = Vector2::zero();
  // The negated comparison also turns away a NaN size.
  if (!(style.fontSize > 0.0f) || !std::isfinite(style.fontSize) || utf8.empty()) return;
  const float density = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
  const float wantedPixels = style.fontSize * density;
  if (!std::isfinite(wantedPixels)) return;  // too large to place anything on a screen
  // Capping at 1e6 before rounding keeps the value within int; the clamp then brings it into the
  // face's range.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(std::min(wantedPixels, 1e6f))), 1,
                                   FontFace::kMaxPixelSize);
  FontFace* face = MainFace(style.font, pixelSize);
  if (!face) return;
  // Box units per face pixel, which also makes up for rounding and clamping: size 600 at density 1
  // uses a 512 pixel face and a unit of about 1.17.
  const float unit = wantedPixels / static_cast<float>(face->pixelSize()) / density;

  thread_local std::vector<Item> items;
  thread_local std::vector<Line> lines;
  items.clear();
  lines.clear();
  Setter(style, *face).Parse(utf8, items);
  const float boxWidth = std::max(0.0f, Finite(boxSize.x, 0.0f));
  const float boxHeight = std::max(0.0f, Finite(boxSize.y, 0.0f));
  // An infinite limit is never exceeded, so only explicit breaks end lines; a box without width is
  // treated the same way.
  const float maxWidth =
      style.wrap && boxWidth > 0.0f ? boxWidth / unit : std::numeric_limits<float>::infinity();
  BreakLines(items, maxWidth, lines);

  const float lineAdvance = static_cast<float>(face->lineSkip()) * Finite(style.lineSpacing, 1.0f);
  // Spacing applies only between lines: three lines with an advance of 40 and a height of 38 take
  // 118.
  const float blockHeight =
      (static_cast<float>(lines.size()) - 1.0f) * lineAdvance + static_cast<float>(face->height());
  out.preferredSize = {UnwrappedWidth(items) * unit, blockHeight * unit};
  const int row = Row(style.alignment);
  // With y pointing up, this is the block's upper edge: a block 40 high centred in a box of 100
  // starts at 70.
  const float top = row == 0   ? boxHeight
                    : row == 1 ? (boxHeight + blockHeight * unit) * 0.5f
                               : blockHeight * unit;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float lineTop = top - static_cast<float>(l) * lineAdvance * unit;
    const int column = Column(style.alignment);
    float x = column == 0   ? 0.0f
              : column == 1 ? (boxWidth - line.width * unit) * 0.5f
                            : boxWidth - line.width * unit;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (item.kind == ItemKind::Glyph && item.glyph->page) {
        const float w = item.glyph->pixelRect.width * item.scale * unit;
        const float h = item.glyph->pixelRect.height * item.scale * unit;
        out.quads.push_back({{x, lineTop - h, w, h},
                             PageUv(*item.glyph),
                             item.glyph->page.get(),
                             !item.glyph->colour,
                             nullptr});  // atlas pages live as long as the process
      } else if (item.kind == ItemKind::Picture) {
        const float h = static_cast<float>(face->ascent()) * unit;
        // Takes the gap added in AddPicture back out, so the picture keeps its proportions while
        // the pen still moves by the full advance.
        const float w = item.advance * unit / 1.05f;
        std::shared_ptr<const Texture> texture = item.picture->sharedTexture();
        // Read before the shared pointer is moved into the quad, which leaves `texture` empty.
        const Texture* raw = texture.get();
        out.quads.push_back(
            {{x, lineTop - h, w, h}, item.picture->uv(), raw, false, std::move(texture)});
      }
      x += item.advance * unit;
    }
  }
}

}  // namespace engine
