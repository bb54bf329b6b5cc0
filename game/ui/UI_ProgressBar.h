#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "viewsystem/IViewElementInjectable.h"

namespace game {

class ReferenceLinker;

// The level progress bar: the current and the next level ("CurrentText", "NextText") and a
// slider ("Slider") for the progress through the level, all found through `linker`.
class UI_ProgressBar : public engine::Component, public vs::IViewElementInjectable {
 public:
  engine::Ref<ReferenceLinker> linker;

  // RefreshLevel(level), then RefreshProgress(progress).
  void RefreshUI(int level, float progress);
  // Shows `level` and the level after it (the next of the largest level is one more, never a
  // wrapped number).
  void RefreshLevel(int level);
  // Sets the slider to `progress`, held within the slider's range; NaN leaves it where it is.
  void RefreshProgress(float progress);
};

}  // namespace game
