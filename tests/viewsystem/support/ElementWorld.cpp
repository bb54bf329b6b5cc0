/*
 * Builds a small scene around the element fixtures: a canvas with two parents for elements, a host
 * that runs their routines and the pools they come from. The constructor publishes the pools
 * through static members of ViewElement, so a second world alive at the same time would replace
 * those of the first. A test takes an element from Request or Shown and then moves it along by
 * stepping frames.
 */
#include "tests/viewsystem/support/ElementWorld.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"

void ElementRoutineHost::OnCreated() {
  vs::ViewElement::UseController(*this, runner);
}

namespace {

engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  auto& rect = object.AddComponent<engine::RectTransform>();
  if (parent != nullptr) rect.SetParent(parent, false);
  return rect;
}

}  // namespace

ElementWorld::ElementWorld() {
  RegisterViewModelTestTypes();
  engine::ContentLoader loader(world, engine::TypeRegistry::Global());
  const engine::ContentReport report = loader.LoadDirectory(
      std::filesystem::path(SWAPSPRINT_FIXTURES) / "viewsystem/fixtures/vselement");
  // Thrown because the fatal test assertions return from their function and cannot be used in a
  // constructor.
  if (!report.ok()) throw std::runtime_error("the element fixtures do not load");

  engine::RectTransform& root = MakeRect("Canvas", nullptr);
  canvas = &root.sceneObject().AddComponent<engine::Canvas>();
  pageRoot = &MakeRect("Page_FullPage", &root);
  otherParent = &MakeRect("Other", &root);

  engine::SceneObject& controller = engine::SceneObject::Create("ViewController");
  host = &controller.AddComponent<ElementRoutineHost>();
  engine::RectTransform& holderRect = MakeRect("ViewElementPool", &controller.transform());
  holder = &holderRect.sceneObject().AddComponent<vs::ViewElementPool>();
  pool = &controller.AddComponent<vs::ViewElementRuntimePool>();
  // The pool is tied to its holder before the static pointers make it reachable for elements.
  pool->Init(*holder);
  vs::ViewElement::runtimePool = pool;
  vs::ViewElement::viewElementPool = holder;
  // Element delays count the global timer's frame time, from its first frame step on.
  engine::SceneObject::Create("GlobalTimer").AddComponent<util::GlobalTimer>();
  Frames(1);
}

ElementWorld::~ElementWorld() {
  // This body runs before the members are destroyed, so the static pointers are cleared before the
  // world goes.
  vs::ViewElement::runtimePool = nullptr;
  vs::ViewElement::viewElementPool = nullptr;
}

void ElementWorld::Seconds(float seconds) {
  // Rounding up covers a part frame: 0.51 s is 30.6 frames, which gives 31, plus one makes 32.
  Frames(static_cast<int>(std::ceil(seconds / kFrameTime)) + 1);
}

vs::ViewElement& ElementWorld::Template(std::string_view name) {
  engine::SceneObject* root = world.assets().FindTemplate("Tests/VsElement/" + std::string(name));
  if (root == nullptr) throw std::runtime_error("no template " + std::string(name));
  return *root->GetComponent<vs::ViewElement>();
}

vs::ViewElement& ElementWorld::Request(std::string_view name) {
  return *pool->RequestViewElement(Template(name));
}

vs::ViewElement& ElementWorld::Shown(std::string_view name) {
  vs::ViewElement& element = Request(name);
  element.ChangePage(true, pageRoot);
  return element;
}

HookRecorder& ElementWorld::Record(vs::ViewElement& element, std::vector<std::string>& log,
                                   std::string name) {
  auto& recorder = element.sceneObject().AddComponent<HookRecorder>(log, std::move(name));
  // Registered by hand, as the recorder joins an element that already exists. It keeps a pointer
  // to the log, which therefore has to outlive it.
  element.RegisterLifeCycleObject(recorder);
  return recorder;
}
