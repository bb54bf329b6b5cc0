#pragma once

#include <string>
#include <string_view>

namespace engine {

// A language tag in the one form the engine keeps: "de", "de-DE", "pt-BR", "zh-Hant-TW"
// (language in lower case, a two-letter region in upper case). Accepts "_" for "-" and drops
// a locale's ".UTF-8" or "@euro". False for anything else: two or three letters, then parts
// of two to eight letters or digits.
bool NormalizeLanguageTag(std::string_view text, std::string& tag);

// "de" of "de-DE".
std::string_view PrimaryLanguage(std::string_view tag);

// The language of the system locale: LC_ALL, then LC_MESSAGES, then LANG; "en" for the C
// locale, an unset one or one that is no language tag.
std::string SystemLanguage();

}  // namespace engine
