#include "viewsystem/ViewSystemSaveData.h"

#include <cstdint>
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

// Content may give an enumeration as any number: refuse those that name no value, which
// would otherwise pass as a page that is neither full nor overlay, or as no timing at all.
void CheckPageKinds(const ViewPage& page, std::size_t index) {
  const std::string at = "viewPages[" + std::to_string(index) + "]";
  const auto type = static_cast<std::int32_t>(page.viewPageType);
  if (type < 0 || type > static_cast<std::int32_t>(ViewPageType::Overlay)) {
    throw engine::ArgumentError(at + " has the viewPageType " + std::to_string(type) +
                                ", which is neither FullPage nor Overlay");
  }
  const auto timing = static_cast<std::int32_t>(page.viewPageTransitionTimingType);
  if (timing < 0 || timing > static_cast<std::int32_t>(ViewPageTransitionTimingType::Custom)) {
    throw engine::ArgumentError(at + " has the viewPageTransitionTimingType " +
                                std::to_string(timing) +
                                ", which is none of WithPervious, AfterPervious and Custom");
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
    CheckPageKinds(pages[i].viewPage, i);
  }
  viewPages = std::move(pages);
}

}  // namespace vs
