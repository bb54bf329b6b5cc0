#pragma once

#include "engine/content/ContentReport.h"
#include "engine/core/World.h"

namespace vs {
class ViewSystemSaveData;
}

// Registers the engine's, the utility's, the framework's and the view system's types once.
void RegisterViewModelTestTypes();

// A fresh World with the view system's types, and a loader for the fixtures of the data model.
class ViewModelWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ViewModelWorld();

  // Loads tests/viewsystem/fixtures/vsmodel/ whole.
  engine::ContentReport LoadFixtures();
  vs::ViewSystemSaveData* SaveData();

  void Frames(int count = 1);

  engine::World world;
};
