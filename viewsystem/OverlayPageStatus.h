#pragma once

#include <cstdint>

#include "engine/routine/RoutineHandle.h"

namespace vs {

struct ViewPage;
struct ViewState;

namespace ViewSystemUtilitys {

// One live overlay slot: the page it shows, its state and what it is doing.
struct OverlayPageStatus {
  enum class Transition : std::int32_t { None = 0, Show = 1, Leave = 2 };

  bool IsTransition() const { return transition != Transition::None; }
  // False writes None, true writes Show.
  void SetIsTransition(bool value) { transition = value ? Transition::Show : Transition::None; }

  ViewPage* viewPage = nullptr;
  ViewState* viewState = nullptr;
  // The leave routine started for this slot, if any.
  engine::RoutineHandle pageChangeRoutine;
  Transition transition = Transition::None;
};

}  // namespace ViewSystemUtilitys

using ViewSystemUtilitys::OverlayPageStatus;

}  // namespace vs
