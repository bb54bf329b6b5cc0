/*
 * Reads a colour from text, either as hex digits after '#' or as one of a fixed list of names.
 * Both ways turn 8-bit channels into floats by dividing by 255, and the caller's colour is
 * assigned only once the whole text has been accepted.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Packed as 0xRRGGBB. The name "green" is the half-bright 0x008000, unlike Color::green(), whose
// value is called "lime" here.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xff0000},       {"cyan", 0x00ffff},    {"blue", 0x0000ff},   {"darkblue", 0x00008b},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080},  {"yellow", 0xffff00}, {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},   {"white", 0xffffff},   {"silver", 0xc0c0c0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xffa500},  {"brown", 0xa52a2a},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00ffff},      {"magenta", 0xff00ff},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Passing both ends makes texts of different length unequal, so "red" does not match "redd".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

// Reads the hex digits after '#'; short forms repeat each digit ("f" means "ff").
bool ParseHex(std::string_view digits, Color& color) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1 and keeps that value when only three channels are given.
  std::array<float, 4> values{0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < channels; ++i) {
    // A short form reads the same digit twice: in "f80" the second channel is 8 * 16 + 8 = 136, so
    // about 0.533. A long form takes the pair at 2 * i and 2 * i + 1.
    const int high = HexDigit(digits[shortForm ? i : 2 * i]);
    const int low = HexDigit(digits[shortForm ? i : 2 * i + 1]);
    if (high < 0 || low < 0) return false;
    values[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {values[0], values[1], values[2], values[3]};
  return true;
}

Color FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f};
}

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& color) {
  // Text starting with '#' is never tried as a name.
  if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1), color);
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoringCase(text, named.name)) {
      color = FromRgb(named.rgb);
      return true;
    }
  }
  return false;
}

}  // namespace engine
