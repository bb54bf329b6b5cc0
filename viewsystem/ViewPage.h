#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/PerEdgeValues.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewPageType.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace vs {

// A full page or an overlay: its placements, its state, its timing and its root's settings.
struct ViewPage : View {
  static constexpr std::string_view kPageRootPrefix = "Page_";

  engine::Ref<engine::RectTransform> runtimePageRoot;  // run time
  float customPageTransitionWaitTime = 0.5f;
  std::string viewState;  // empty: no state
  ViewPageType viewPageType = ViewPageType::FullPage;
  ViewPageTransitionTimingType viewPageTransitionTimingType =
      ViewPageTransitionTimingType::WithPervious;
  std::int32_t canvasSortOrder = 0;
  PerEdgeValues edgeValues;
  bool flipPadding = false;  // carried content
  bool IsNavigation = false;
  ViewElementNavigationTarget _firstSelectSetting;
  std::vector<ViewElementNavigationDataViewState> navigationDatasForViewState;

  // navigationDatasForViewState grouped by item id in order of first appearance, each id
  // with the concatenated links of its entries; built on first use.
  const std::vector<ViewElementNavigationDataViewState>& stateNavDict() const;
  // The links for the state item `viewPageItemId`, or nullptr.
  const std::vector<ViewElementNavigationData>* FindStateNavigation(
      const std::string& viewPageItemId) const;

  // "Page_FullPage" for full pages (they share one root), "Page_" + name for overlays.
  std::string PageRootName() const;

 private:
  mutable std::optional<std::vector<ViewElementNavigationDataViewState>>
      _navigationDatasForViewStateDict;
};

}  // namespace vs
