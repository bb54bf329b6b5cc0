/*
 * Gives data model tests a world whose types are registered once per process, plus fixture
 * loading, an asset look-up and fixed-step frames.
 */
#include "tests/viewsystem/support/ViewModelWorld.h"

#include <filesystem>
#include <mutex>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/viewsystem/support/ViewModelFixtures.h"
#include "viewsystem/RegisterTypes.h"
#include "viewsystem/ViewSystemSaveData.h"

void RegisterViewModelTestTypes() {
  static std::once_flag once;
  // Every world calls this, but the body runs once; if it throws, the next call tries again.
  std::call_once(once, [] {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    vs::RegisterTypes(registry);
    vs::tests::RegisterViewModelFixtureTypes();
  });
}

ViewModelWorld::ViewModelWorld() {
  RegisterViewModelTestTypes();
}

engine::ContentReport ViewModelWorld::LoadFixtures() {
  engine::ContentLoader loader(world, engine::TypeRegistry::Global());
  return loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) /
                              "viewsystem/fixtures/vsmodel");
}

vs::ViewSystemSaveData* ViewModelWorld::SaveData() {
  // The cast gives null when the asset found is of another type.
  return dynamic_cast<vs::ViewSystemSaveData*>(
      world.assets().Find("Tests/VsModel/ViewSystemSaveData"));
}

void ViewModelWorld::Frames(int count) {
  // A count of zero or less steps nothing.
  for (int i = 0; i < count; ++i) world.Step(kFrameTime);
}
