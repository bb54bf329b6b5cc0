/*
 * Holds one language's terms and finds a text by its term. Each table adds itself to Localization
 * when constructed and removes itself when destroyed, while SetTerms keeps the list and its index
 * in step for Find.
 */
#include "engine/localization/TermTable.h"

#include "engine/core/Errors.h"
#include "engine/localization/LanguageTag.h"
#include "engine/localization/Localization.h"

namespace engine {

TermTable::TermTable() {
  Localization::AddTable(*this);
}

// A copy registers itself too, because its destructor will remove it. The index can be copied as
// it is, since it holds positions in the list and not pointers.
TermTable::TermTable(const TermTable& other)
    : DataAsset(other), language_(other.language_), terms_(other.terms_), index_(other.index_) {
  Localization::AddTable(*this);
}

TermTable::~TermTable() {
  Localization::RemoveTable(*this);
}

void TermTable::SetLanguage(std::string_view language) {
  std::string tag;
  if (!NormalizeLanguageTag(language, tag)) {
    throw ArgumentError("\"" + std::string(language) + "\" is not a language tag");
  }
  language_ = std::move(tag);
}

void TermTable::SetTerms(std::vector<TermEntry> terms) {
  // The index is built aside, so a throw in the loop leaves both members as they were.
  std::map<std::string, std::size_t, std::less<>> index;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].term.empty()) throw ArgumentError("A term table's entry needs a term");
    if (!index.emplace(terms[i].term, i).second) {
      throw ArgumentError("The term \"" + terms[i].term + "\" is given twice");
    }
  }
  terms_ = std::move(terms);
  index_ = std::move(index);
}

// The pointer leads into terms_ and is good only until the next SetTerms or the table's end.
const std::string* TermTable::Find(std::string_view term) const {
  const auto found = index_.find(term);
  return found != index_.end() ? &terms_[found->second].text : nullptr;
}

}  // namespace engine
