#pragma once

#include <string>
#include <vector>

#include "viewsystem/ViewPageItem.h"

namespace vs {

// The base of pages and states: a name and its placements.
struct View {
  std::string name;
  std::vector<ViewPageItem> viewPageItems;
};

}  // namespace vs
