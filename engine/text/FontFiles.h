#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kEmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The colour emoji font has one bitmap strike, this many pixels high.
inline constexpr int kEmojiStrike = 109;

// The file of an installed font named like its file without the extension, ignoring case,
// spaces, '-' and '_' ("DejaVu Sans", "Noto Color Emoji"); "sans" and "" name the default
// font and "emoji" the colour emoji font. Returns "" with the reason in `error` for an unknown
// font or a name that looks like a path.
std::string FindFontFile(std::string_view name, std::string& error);

}  // namespace engine
