/*
 * Loads the controller fixtures and their scene, then steps frames so that tests can drive a real
 * view controller. The constructor's order matters: types are registered before content is read,
 * content is loaded before the scene, and one frame runs before anything is looked up. Page
 * changes finish through a callback, so Settle keeps stepping until that callback has fired.
 */
#include "tests/viewsystem/support/ViewControllerWorld.h"

#include <filesystem>
#include <mutex>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace {

void RegisterControllerTestTypes() {
  RegisterViewModelTestTypes();
  // The registry is shared by the whole process while worlds are made repeatedly, so the class is
  // registered on the first call alone.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry::Global()
        .Class<InjectedPanel>("VandrelGames.Tests.InjectedPanel")
        .Base<engine::Component>()
        .Implements<vs::IViewElementInjectable>();
  });
}

}  // namespace

ViewControllerWorld::ViewControllerWorld() {
  RegisterControllerTestTypes();
  engine::ContentLoader loader(world, engine::TypeRegistry::Global());
  report = loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) /
                                "viewsystem/fixtures/vscontroller");
  world.scenes().LoadScene("Tests/VsController/Scene");
  Frames(1);  // the controller builds its tables on its first frame
  // Taken after the setup frame, so frame() counts from 0 for the test.
  startFrame_ = world.clock().frameCount();
}

int ViewControllerWorld::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i <= limit; ++i) {
    // Checked before stepping, so a condition that already holds returns 0 and costs no frame.
    // This is why Settle compares with >= 0: -1 alone means the limit was reached.
    if (done()) return i;
    Frames(1);
  }
  return -1;
}

bool ViewControllerWorld::Settle(const std::string& page) {
  bool complete = false;
  controller().ChangePage(page, {}, {}, [&] { complete = true; });
  return FramesUntil([&] { return complete; }) >= 0;
}

int ViewControllerWorld::frame() const {
  return static_cast<int>(world.clock().frameCount() - startFrame_);
}

vs::ViewController& ViewControllerWorld::controller() const {
  return *vs::ViewController::Instance.get();
}

vs::ViewElement* ViewControllerWorld::PageElement(const std::string& page,
                                                  const std::string& item) const {
  return controller().GetViewPageElementByName(std::string_view(page), std::string_view(item));
}

vs::ViewElement* ViewControllerWorld::StateElement(const std::string& state,
                                                   const std::string& item) const {
  return controller().GetViewStateElementByName(std::string_view(state), std::string_view(item));
}

bool ViewControllerWorld::Visible(const vs::ViewElement* element) {
  // A null element counts as not visible, so lookups can be passed in directly.
  return element != nullptr && element->IsShowed() && element->sceneObject().activeInHierarchy();
}
