/*
 * Stores named values and puts them into texts where a name stands between the opening and closing
 * marks. The work runs both ways: a change here asks the LocalizedText components of the object to
 * refresh, and each of them calls back to Apply for its new text. Values must therefore be stored
 * before the refresh starts.
 */
#include "engine/localization/LocalizationParams.h"

#include <set>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedText.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "{[";
constexpr std::string_view kClose = "]}";

}  // namespace

// Texts shown before this holder was enabled may still carry unfilled marks.
void LocalizationParams::OnEnabled() {
  RefreshTexts();
}

void LocalizationParams::SetParameterValue(std::string_view name, std::string value) {
  if (name.empty()) throw ArgumentError("A localisation parameter needs a name");
  for (LocalizationParameter& parameter : parameters_) {
    if (parameter.name != name) continue;
    if (parameter.value == value) return;
    parameter.value = std::move(value);
    // Nothing may touch a member after this call, because a refreshed text can lead to this
    // holder's destruction.
    RefreshTexts();
    return;
  }
  parameters_.push_back({std::string(name), std::move(value)});
  RefreshTexts();
}

const std::string* LocalizationParams::GetParameterValue(std::string_view name) const {
  for (const LocalizationParameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter.value;
  }
  return nullptr;
}

void LocalizationParams::SetParameters(std::vector<LocalizationParameter> parameters) {
  // The views point into `parameters`, so the names must stay put until the checks are done. The
  // list is stored only after all pass, so a refused one changes nothing.
  std::set<std::string_view> names;
  for (const LocalizationParameter& parameter : parameters) {
    if (parameter.name.empty()) throw ArgumentError("A localisation parameter needs a name");
    if (!names.insert(parameter.name).second) {
      throw ArgumentError("The localisation parameter \"" + parameter.name + "\" is given twice");
    }
  }
  parameters_ = std::move(parameters);
  RefreshTexts();
}

// With only "name" set, to "Ann", "Hi {[name]}, {[x]}" becomes "Hi Ann, {[x]}".
std::string LocalizationParams::Apply(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(kOpen, at);
    const std::size_t close =
        open == std::string_view::npos ? open : text.find(kClose, open + kOpen.size());
    // An opening mark with no closing one ends the search, and the rest is copied as it stands.
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + kOpen.size(), close - open - kOpen.size());
    const std::string* value = GetParameterValue(name);
    out.append(text.substr(at, open - at));
    if (value != nullptr) {
      out += *value;
    } else {
      out.append(text.substr(open, close + kClose.size() - open));
    }
    // Continues after the mark in the source text, so a value that itself contains marks is not
    // expanded.
    at = close + kClose.size();
  }
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

void LocalizationParams::RefreshTexts() {
  // Without an object there are no sibling texts to look up.
  if (!attached()) return;
  // Refs first: showing one text may destroy or change the others, or this holder.
  std::vector<Ref<LocalizedText>> texts;
  for (LocalizedText* text : GetComponents<LocalizedText>()) texts.emplace_back(text);
  for (const Ref<LocalizedText>& text : texts) {
    if (LocalizedText* alive = text.get()) alive->Refresh();
  }
}

}  // namespace engine
