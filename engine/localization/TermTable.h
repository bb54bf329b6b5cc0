#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/localization/TermEntry.h"

namespace engine {

// The translations of one language, from content. Every live table takes part in
// translation (Localization) from its making to its end.
class TermTable : public DataAsset {
 public:
  TermTable();
  TermTable(const TermTable& other);
  TermTable& operator=(const TermTable&) = delete;
  ~TermTable() override;

  const std::string& language() const { return language_; }
  // ArgumentError for text that is no language tag (LanguageTag.h).
  void SetLanguage(std::string_view language);

  const std::vector<TermEntry>& terms() const { return terms_; }
  // ArgumentError, keeping the terms as they were, for an empty term or one given twice.
  void SetTerms(std::vector<TermEntry> terms);

  // The term's text, or nullptr when the table lacks it.
  const std::string* Find(std::string_view term) const;

 private:
  std::string language_ = "en";
  std::vector<TermEntry> terms_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace engine
