#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/localization/TermTable.h"

namespace engine {

// A World with term tables for English, German and Brazilian Portuguese; the language is
// English during a case and put back after it.
class LocalizationFixture {
 public:
  LocalizationFixture() : before_(Localization::currentLanguage()) {
    Localization::SetCurrentLanguage("en");
    Table("en", {{"Greeting", "Hello"}, {"AutoClose", "Close ({[times]})"}});
    Table("de", {{"Greeting", "Hallo"}, {"AutoClose", "Schließen ({[times]})"}});
    Table("pt", {{"Greeting", "Olá"}});
  }
  ~LocalizationFixture() { Localization::SetCurrentLanguage(before_); }

  TermTable& Table(const std::string& language, std::vector<TermEntry> terms) {
    auto table = MakeObject<TermTable>();
    table->SetLanguage(language);
    table->SetTerms(std::move(terms));
    tables_.push_back(std::move(table));
    return *tables_.back();
  }
  void Drop(const TermTable& table) {
    std::erase_if(tables_, [&](const auto& owned) { return owned.get() == &table; });
  }

  World world;

 private:
  std::string before_;
  std::vector<std::unique_ptr<TermTable>> tables_;
};

}  // namespace engine
