#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "viewsystem/RectFlag.h"
#include "viewsystem/ViewSystemRectData.h"

namespace vs {

// One placement of an element: its parent path and layout values.
struct ViewElementTransform {
  engine::Ref<engine::Transform> parent;  // carried content
  // Path of the parent below the controller's own transform; empty means the page root.
  std::string parentPath;
  ViewSystemRectData rectData;
  RectFlag rectFlag = RectFlag::All;
};

// A placement tied to a breakpoint.
struct BreakPointViewElementTransform {
  std::string breakPointName;
  ViewElementTransform transformData;
};

}  // namespace vs
