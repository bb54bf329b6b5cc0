#include "viewsystem/ViewSystemSaveData.h"

#include <string>
#include <unordered_map>

#include "engine/core/Errors.h"

namespace vs {

namespace {

// `names` maps each name to the index that has it; throws for an empty or repeated one.
void CheckName(std::unordered_map<std::string, std::size_t>& names, const std::string& name,
               const char* list, std::size_t index) {
  const std::string at = std::string(list) + "[" + std::to_string(index) + "]";
  if (name.empty()) throw engine::ArgumentError(at + " has no name");
  const auto [existing, added] = names.emplace(name, index);
  if (!added) {
    throw engine::ArgumentError(at + " is named \"" + name + "\" like " + list + "[" +
                                std::to_string(existing->second) + "]");
  }
}

}  // namespace

void ViewSystemSaveData::SetViewStates(std::vector<ViewStateSaveData> states) {
  std::unordered_map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    CheckName(names, states[i].viewState.name, "viewStates", i);
  }
  viewStates = std::move(states);
}

void ViewSystemSaveData::SetViewPages(std::vector<ViewPageSaveData> pages) {
  std::unordered_map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    CheckName(names, pages[i].viewPage.name, "viewPages", i);
  }
  viewPages = std::move(pages);
}

}  // namespace vs
