#pragma once

#include <string>

namespace engine {

// One translation of a term table: the term ("Currency/Coin") and its text in the table's
// language.
struct TermEntry {
  std::string term;
  std::string text;
};

}  // namespace engine
