#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2.h"
#include "viewsystem/ViewPage.h"
#include "viewsystem/ViewState.h"
#include "viewsystem/ViewSystemBaseSetting.h"

namespace vs {

struct ViewPageSaveData {
  engine::Vector2 nodePosition;  // authoring graph position
  ViewPage viewPage;
};

struct ViewStateSaveData {
  engine::Vector2 nodePosition;  // authoring graph position
  ViewState viewState;
};

// Every page and state of the view system, and its base setting.
class ViewSystemSaveData : public engine::DataAsset {
 public:
  ViewSystemBaseSetting globalSetting;
  std::vector<ViewStateSaveData> viewStates;
  std::vector<ViewPageSaveData> viewPages;

  // Content sets the lists through these: ArgumentError for an empty name, a name that
  // another state (or page) already has, or a page type or timing type that is no value.
  void SetViewStates(std::vector<ViewStateSaveData> states);
  void SetViewPages(std::vector<ViewPageSaveData> pages);
};

}  // namespace vs
