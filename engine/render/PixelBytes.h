#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// One channel to a byte: clamped to 0..1, NaN as 0.
std::uint8_t ChannelToByte(float value);
constexpr float ByteToChannel(std::uint8_t value) {
  return static_cast<float>(value) / 255.0f;
}

// The texture as RGBA bytes with the top row first (the order images and SDL surfaces use).
void TextureToTopDownBytes(const Texture& texture, std::vector<std::uint8_t>& out);
// Fills `texture` (already sized) from RGBA bytes whose rows run top down, `pitch` bytes apart.
void TopDownBytesToTexture(const std::uint8_t* bytes, int pitch, Texture& texture);

}  // namespace engine
