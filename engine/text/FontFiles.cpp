/*
 * Resolves a font name to a file path. The built-in names are answered from constants, so the font
 * directory is walked only when another name is asked for, and then once per process. File stems
 * and requested names pass through the same normalising, which is what makes them comparable.
 */
#include "engine/text/FontFiles.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

const std::map<std::string, std::string>& InstalledFonts() {
  static std::once_flag once;
  static std::map<std::string, std::string> fonts;
  std::call_once(once, [] {
    std::error_code code;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", options, code), end;
         !code && it != end; it.increment(code)) {
      const std::filesystem::path& path = it->path();
      // Normalising also lowers the case, so a file ending in ".TTF" is accepted.
      const std::string extension = Normalised(path.extension().string());
      if (extension != ".ttf" && extension != ".otf") continue;
      // When two stems normalise alike, emplace keeps the file met first, so the winner depends on
      // the directory's iteration order.
      fonts.emplace(Normalised(path.stem().string()), path.string());
    }
  });
  return fonts;
}

}  // namespace

std::string FindFontFile(std::string_view name, std::string& error) {
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    error = "a font is named, not given as a path: \"" + std::string(name) + "\"";
    return {};
  }
  const std::string key = Normalised(name);
  if (key.empty() || key == "sans") return kDefaultFontFile;
  if (key == "emoji") return kEmojiFontFile;
  const auto& fonts = InstalledFonts();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  error = "no installed font is named \"" + std::string(name) + "\"";
  return {};
}

}  // namespace engine
