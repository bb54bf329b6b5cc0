/*
 * Brings locale names and language tags to one spelling, so that languages can be compared as
 * plain strings. The text is cut at the first dot or at sign, then split at hyphens and
 * underscores, and each part is checked and recased in turn. The system language goes through the
 * same steps.
 */
#include "engine/localization/LanguageTag.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kFallbackLanguage = "en";

// The cast matters: the character tests are undefined for negative char values. An empty part
// passes, so callers check the length first.
bool AllOf(std::string_view part, int (*test)(int)) {
  for (const char c : part) {
    if (!test(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// One part after the language, in its kept case; false when it is no part.
bool NormalizePart(std::string_view part, std::string& out) {
  if (part.size() < 2 || part.size() > 8 || !AllOf(part, std::isalnum)) return false;
  const bool region = part.size() == 2 && AllOf(part, std::isalpha);
  const bool script = part.size() == 4 && AllOf(part, std::isalpha);
  for (std::size_t i = 0; i < part.size(); ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    const bool upper = region || (script && i == 0);
    out += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
  }
  return true;
}

}  // namespace

// "pt_br.UTF-8" is cut to "pt_br" and comes out as "pt-BR". On failure `tag` keeps its old value.
bool NormalizeLanguageTag(std::string_view text, std::string& tag) {
  text = text.substr(0, text.find_first_of(".@"));
  std::string out;
  std::size_t start = 0;
  // The bound includes the end, so a trailing separator, as in "de-", yields an empty part and is
  // refused.
  for (bool first = true; start <= text.size(); first = false) {
    std::size_t end = text.find_first_of("-_", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (first) {
      if (part.size() < 2 || part.size() > 3 || !AllOf(part, std::isalpha)) return false;
      for (const char c : part)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += '-';
      if (!NormalizePart(part, out)) return false;
    }
    start = end + 1;
  }
  tag = std::move(out);
  return true;
}

// The result views the caller's text and must not outlive it.
std::string_view PrimaryLanguage(std::string_view tag) {
  return tag.substr(0, tag.find('-'));
}

std::string SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides alone: LC_ALL "C" gives "en" even when
    // LANG is "de_DE".
    if (value == nullptr || *value == '\0') continue;
    std::string tag;
    return NormalizeLanguageTag(value, tag) ? tag : kFallbackLanguage;
  }
  return kFallbackLanguage;
}

}  // namespace engine
