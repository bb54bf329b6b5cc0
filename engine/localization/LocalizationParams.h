#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocalizationParameter.h"
#include "engine/scene/Component.h"

namespace engine {

// The parameter holder of the localised texts on its object: a change of a value rewrites
// them at once. It may be added at run time.
class LocalizationParams : public Component {
 public:
  void OnEnabled() override;

  // Sets (or adds) the value; the texts on this object are rewritten when it changed.
  // ArgumentError for an empty name, as in SetParameters.
  void SetParameterValue(std::string_view name, std::string value);
  // The value, or nullptr when the parameter is not set.
  const std::string* GetParameterValue(std::string_view name) const;

  const std::vector<LocalizationParameter>& parameters() const { return parameters_; }
  // ArgumentError for an empty name or one given twice.
  void SetParameters(std::vector<LocalizationParameter> parameters);

  // Every "{[name]}" of `text` whose parameter is set, replaced by its value; values are not
  // read again for parameters.
  std::string Apply(std::string_view text) const;

 private:
  void RefreshTexts();

  std::vector<LocalizationParameter> parameters_;
};

}  // namespace engine
