/*
 * Indexes the pages and states of the save data by name in one pass over each list. The tables
 * point into the save data, which therefore has to outlive them.
 */
#include "viewsystem/ViewLookupTables.h"

#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace vs {

ViewLookupTables ViewLookupTables::Build(ViewSystemSaveData& saveData) {
  ViewLookupTables tables;
  for (ViewStateSaveData& entry : saveData.viewStates) {
    ViewState& state = entry.viewState;
    if (!tables.viewStates.emplace(state.name, &state).second) {
      ViewSystemLog::LogWarning("Two ViewStates are named " + state.name + ", the first is used.");
      // Skipping the push keeps viewStatesNames free of duplicates, with one name per key of
      // viewStates, in save order.
      continue;
    }
    tables.viewStatesNames.push_back(state.name);
  }
  for (ViewPageSaveData& entry : saveData.viewPages) {
    ViewPage& page = entry.viewPage;
    if (!tables.viewPages.emplace(page.name, &page).second) {
      ViewSystemLog::LogWarning("Two ViewPages are named " + page.name + ", the first is used.");
    }
  }
  return tables;
}

}  // namespace vs
