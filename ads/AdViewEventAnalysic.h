#pragma once

#include <functional>
#include <string>

namespace ad {

// A listener of the analytics note raised before a rewarded ad.
using AdViewEventAnalysic = std::function<void(const std::string& Data)>;

}  // namespace ad
