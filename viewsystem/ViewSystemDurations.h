#pragma once

#include <span>

namespace vs {

class ViewElement;
struct ViewPageItem;

namespace ViewSystemUtilitys {

// The longest show transition of the elements, clamped to 0 ... maxClampTime. An absent
// element is logged and skipped.
float CalculateOnShowDuration(std::span<ViewElement* const> viewElements,
                              float maxClampTime = 1.0f);
// The longest leave transition of the elements, clamped to 0 ... maxClampTime.
float CalculateOnLeaveDuration(std::span<ViewElement* const> viewElements,
                               float maxClampTime = 1.0f);
// The longest show delay of the items, from 0.
float CalculateDelayInTime(std::span<ViewPageItem* const> viewPageItems);

}  // namespace ViewSystemUtilitys

}  // namespace vs
