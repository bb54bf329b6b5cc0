#pragma once

#include <cstdint>

#include "viewsystem/View.h"

namespace vs {

// Placements that every page naming this state shares.
struct ViewState : View {
  std::int32_t targetFrameRate = -1;  // carried content
};

}  // namespace vs
