#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The World's hook lists: the components waiting for their start, and one list per hook a
// component type may override. Each component keeps its index in every list.
struct HookLists {
  enum Id : std::size_t { kStart, kFixed, kFrame, kLate, kGui, kFocus, kPause, kCount };

  // A component's index in each list; -1 where it is not listed.
  using Slots = std::array<std::int32_t, kCount>;
  static constexpr Slots kUnlisted = [] {
    Slots slots{};
    slots.fill(-1);
    return slots;
  }();
};

}  // namespace engine
