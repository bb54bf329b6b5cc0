/*
 * Answers two questions about a page: which navigation links it holds for an item of its state,
 * and what its root object is called. The links are grouped by item id on the first lookup and
 * served from that cache afterwards.
 */
#include "viewsystem/ViewPage.h"

namespace vs {

const std::vector<ViewElementNavigationDataViewState>& ViewPage::stateNavDict() const {
  // The cache is not rebuilt, so entries added to navigationDatasForViewState after the first
  // lookup are not seen.
  if (_navigationDatasForViewStateDict) return *_navigationDatasForViewStateDict;
  std::vector<ViewElementNavigationDataViewState>& groups =
      _navigationDatasForViewStateDict.emplace();
  for (const ViewElementNavigationDataViewState& entry : navigationDatasForViewState) {
    ViewElementNavigationDataViewState* group = nullptr;
    for (ViewElementNavigationDataViewState& existing : groups) {
      if (existing.viewPageItemId == entry.viewPageItemId) group = &existing;
    }
    if (group == nullptr) {
      // Entries A:[1], B:[2], A:[3] become A:[1, 3], B:[2]. Adding a group can move the others, so
      // the pointer is found afresh for each entry.
      group = &groups.emplace_back();
      group->viewPageItemId = entry.viewPageItemId;
    }
    group->navigationDatas.insert(group->navigationDatas.end(), entry.navigationDatas.begin(),
                                  entry.navigationDatas.end());
  }
  return groups;
}

const std::vector<ViewElementNavigationData>* ViewPage::FindStateNavigation(
    const std::string& viewPageItemId) const {
  for (const ViewElementNavigationDataViewState& group : stateNavDict()) {
    if (group.viewPageItemId == viewPageItemId) return &group.navigationDatas;
  }
  return nullptr;
}

std::string ViewPage::PageRootName() const {
  std::string rootName(kPageRootPrefix);
  rootName += viewPageType == ViewPageType::FullPage ? std::string_view("FullPage") : name;
  return rootName;
}

}  // namespace vs
