#pragma once

#include <cstdint>

namespace vs {

enum class ViewPageType : std::int32_t { FullPage = 0, Overlay = 1 };

// When the incoming elements of a full-page change are placed.
enum class ViewPageTransitionTimingType : std::int32_t {
  WithPervious = 0,   // at once
  AfterPervious = 1,  // after the leave duration recorded for the outgoing page
  Custom = 2,         // after the page's customPageTransitionWaitTime
};

}  // namespace vs
