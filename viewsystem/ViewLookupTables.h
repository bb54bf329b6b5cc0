#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "viewsystem/ViewPage.h"
#include "viewsystem/ViewState.h"

namespace vs {

class ViewSystemSaveData;

// The controller's tables over the save data: pages and states by name, and the state names.
// The records stay owned by the save data.
struct ViewLookupTables {
  std::unordered_map<std::string, ViewPage*> viewPages;
  std::unordered_map<std::string, ViewState*> viewStates;
  std::vector<std::string> viewStatesNames;

  // A page or state name given twice keeps the first record, with a warning.
  static ViewLookupTables Build(ViewSystemSaveData& saveData);
};

}  // namespace vs
