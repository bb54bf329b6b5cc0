/*
 * Converts between eases and their names through one table, whose index is the enumerator's value.
 */
#include "engine/tween/Ease.h"

#include <array>

namespace engine {
namespace {

// Must follow the order of Ease exactly, since both functions cast between position and
// enumerator.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

// The match is exact, including case, so "outquad" gives nothing.
std::optional<Ease> ParseEase(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace engine
