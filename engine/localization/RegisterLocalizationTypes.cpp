/*
 * Describes the localisation types to the registry it is given, so that their members can be
 * reached by name. Plain records expose their fields directly, while tables and components are
 * mostly written through their setters, which keeps the checks and derived state of those classes
 * in force.
 */
#include "engine/localization/RegisterLocalizationTypes.h"

#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedText.h"
#include "engine/localization/TermTable.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterLocalizationTypes(TypeRegistry& r) {
  r.Struct<TermEntry>("Engine.Localization.TermEntry")
      .Field("term", &TermEntry::term)
      .Field("text", &TermEntry::text);
  // Writes go through SetLanguage and SetTerms, so a language is normalised and a new term list is
  // checked and indexed before it is kept. Binding the members directly would let the terms and
  // their index drift apart.
  r.Class<TermTable>("Engine.Localization.TermTable")
      .Base<DataAsset>()
      .Property("language", &TermTable::language,
                [](TermTable& table, const std::string& language) { table.SetLanguage(language); })
      .Property(
          "terms", [](TermTable& table) { return table.terms(); },
          [](TermTable& table, std::vector<TermEntry> terms) { table.SetTerms(std::move(terms)); });
  r.Struct<LocalizationParameter>("Engine.Localization.LocalizationParameter")
      .Field("name", &LocalizationParameter::name)
      .Field("value", &LocalizationParameter::value);
  r.Class<LocalizationParams>("Engine.Localization.LocalizationParams")
      .Base<Component>()
      .Property(
          "parameters", [](LocalizationParams& p) { return p.parameters(); },
          [](LocalizationParams& p, std::vector<LocalizationParameter> parameters) {
            p.SetParameters(std::move(parameters));
          })
      .Method("SetParameterValue",
              [](LocalizationParams& p, const std::string& name, const std::string& value) {
                p.SetParameterValue(name, value);
              });
  // `literalText` can be set but not read back, and `text` is registered without a setter.
  r.Class<LocalizedText>("Engine.Localization.LocalizedText")
      .Base<Component>()
      .Property("term", &LocalizedText::term, &LocalizedText::SetTerm)
      .WriteOnlyProperty("literalText", &LocalizedText::SetLiteralText)
      .Property("text", &LocalizedText::text)
      .Method("Refresh", &LocalizedText::Refresh);
}

}  // namespace engine
