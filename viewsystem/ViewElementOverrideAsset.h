#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace vs {

using ViewElemenOverride = std::vector<ViewElementPropertyOverrideData>;

// Carried content: overrides kept for an element template; nothing reads them at run time.
class ViewElementOverrideAsset : public engine::DataAsset {
 public:
  engine::Ref<engine::SceneObject> targetViewElement;
  ViewElemenOverride viewElementOverride;
};

// Carried content: overrides kept on an object; nothing reads them at run time.
class ViewElementOverrideHelper : public engine::Component {
 public:
  ViewElemenOverride overrideData;
};

}  // namespace vs
