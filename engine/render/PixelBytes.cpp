/*
 * Converts between float textures, whose row 0 is at the bottom, and RGBA bytes that start with
 * the top row. Both directions flip the rows, so a round trip keeps the picture upright.
 */
#include "engine/render/PixelBytes.h"

#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

std::uint8_t ChannelToByte(float value) {
  // Written as a negated test so that NaN, which fails the comparison, also ends here and never
  // reaches lround.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  // Rounds to the nearest byte: 0.5 gives 127.5, which becomes 128.
  return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

void TextureToTopDownBytes(const Texture& texture, std::vector<std::uint8_t>& out) {
  const int w = texture.width();
  const int h = texture.height();
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const std::vector<Color>& pixels = texture.GetPixels();
  std::size_t o = 0;
  for (int row = h - 1; row >= 0; --row) {
    const Color* line = pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      out[o++] = ChannelToByte(line[x].r);
      out[o++] = ChannelToByte(line[x].g);
      out[o++] = ChannelToByte(line[x].b);
      out[o++] = ChannelToByte(line[x].a);
    }
  }
}

void TopDownBytesToTexture(const std::uint8_t* bytes, int pitch, Texture& texture) {
  const int w = texture.width();
  const int h = texture.height();
  // One reused row: frames read back every frame (captures) allocate nothing once warm, and no
  // copy of a whole large image is kept.
  thread_local std::vector<Color> row;
  row.resize(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    // Texture row 0 takes the last line: with h = 3 it starts at bytes + 2 * pitch. The step is
    // pitch, not w * 4, since rows may be padded.
    const std::uint8_t* line = bytes + static_cast<std::ptrdiff_t>(h - 1 - y) * pitch;
    for (int x = 0; x < w; ++x) {
      row[static_cast<std::size_t>(x)] = {
          ByteToChannel(line[x * 4]), ByteToChannel(line[x * 4 + 1]),
          ByteToChannel(line[x * 4 + 2]), ByteToChannel(line[x * 4 + 3])};
    }
    texture.SetPixels(0, y, w, 1, row);
  }
}

}  // namespace engine
