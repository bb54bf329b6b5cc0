#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/EaseStyle.h"
#include "viewsystem/PlatformOption.h"
#include "viewsystem/ViewElementTransform.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace vs {

class ViewElement;

// Breakpoint name -> on or off, as the controller keeps it.
using BreakPointsStatus = std::unordered_map<std::string, bool>;

// One placement of a view element template on a page or state.
struct ViewPageItem {
  static constexpr std::string_view kNotSetName = "ViewElement not Set";

  std::string Id;  // generated on construction: 8 lower-case hexadecimal digits
  std::string name;
  engine::Ref<engine::SceneObject> viewElementObject;  // the template
  engine::Ref<ViewElement> runtimeViewElement;         // run time: the pooled instance
  std::vector<ViewElementPropertyOverrideData> overrideDatas;
  std::vector<ViewElementEventData> eventDatas;
  engine::Ref<engine::Transform> runtimeParent;  // run time: where the instance was placed
  engine::Ref<engine::Transform> parent;         // carried content
  std::string parentPath;                        // carried content
  ViewSystemRectData transformData;              // carried content
  RectFlag transformFlag = RectFlag::All;        // carried content
  ViewElementTransform defaultTransformDatas;
  std::vector<BreakPointViewElementTransform> breakPointViewElementTransforms;
  // Seconds to move an element already shown to this placement; negative: leave and show again.
  float TweenTime = 0.4f;
  util::EaseStyle easeType = util::EaseStyle::QuadEaseOut;  // carried content
  float delayIn = 0.0f;
  float delayOut = 0.0f;  // carried content
  std::vector<ViewElementNavigationData> navigationDatas;
  PlatformOption excludePlatform = PlatformOption::Nothing;
  std::int32_t sortingOrder = 0;

  ViewPageItem();
  // An item for the template element `viewElement` (none for an empty item).
  explicit ViewPageItem(ViewElement* viewElement);

  // The view element on the template object, or nullptr.
  ViewElement* viewElement() const;
  // Stores the element's scene object as the template.
  void SetViewElement(ViewElement* element);

  // `name`, else the template's object name, else "ViewElement not Set".
  std::string displayName() const;

  // The placement for the breakpoints that are on: the first listed one that is on in
  // `currentBreakPoints`, else the default. Names missing from the table count as off.
  const ViewElementTransform& GetCurrentViewElementTransform(
      const BreakPointsStatus* currentBreakPoints) const;

  // Whether `platform` is one this item is left out on.
  bool IsExcludedOn(PlatformOption platform) const {
    return HasAnyPlatform(excludePlatform, platform);
  }

  // The first 8 hexadecimal digits of a new random identifier.
  static std::string GenerateId();
};

}  // namespace vs
