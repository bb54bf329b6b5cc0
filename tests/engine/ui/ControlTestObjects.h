#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/UiEventListeners.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine::test {

// A World with a root layer and a hit tester on the 540 x 960 headless screen, where one
// reference unit is half a pixel and the layer's centre is the screen point (270, 480).
class ControlWorld {
 public:
  ControlWorld() : canvas(MakeCanvas("Canvas")), script(world) {
    canvas.sceneObject().AddComponent<GraphicHitTester>();
    world.Step(0.02f);
  }

  RectTransform& root() { return canvas.rectTransform(); }
  // A graphic of `size` reference units at `position` under `parent` (the root layer).
  Graphic& Place(const std::string& name, Vector2 position = {}, Vector2 size = {200, 100},
                 RectTransform* parent = nullptr) {
    return MakeGraphic(name, parent != nullptr ? *parent : root(), position, size);
  }
  // A component of type T on a new graphic.
  template <class T>
  T& Make(const std::string& name, Vector2 position = {}, Vector2 size = {200, 100},
          RectTransform* parent = nullptr) {
    return Place(name, position, size, parent).sceneObject().AddComponent<T>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.02f);
  }

  World world;
  Canvas& canvas;
  ScriptedInput script;
};

// Writes every pointer and selection event it gets, prefixed with its object's name.
class EventRecorder : public Component,
                      public IPointerEnterListener,
                      public IPointerExitListener,
                      public IPointerDownListener,
                      public IPointerUpListener,
                      public IPointerClickListener,
                      public IScrollListener,
                      public IPointerHeldListener,
                      public ISubmitListener,
                      public ISelectListener,
                      public IDeselectListener {
 public:
  explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(const PointerEventInfo&) override { Write("enter"); }
  void OnPointerExit(const PointerEventInfo&) override { Write("exit"); }
  void OnPointerDown(const PointerEventInfo&) override { Write("down"); }
  void OnPointerUp(const PointerEventInfo&) override { Write("up"); }
  void OnPointerClick(const PointerEventInfo&) override { Write("click"); }
  void OnScroll(const PointerEventInfo&) override { Write("scroll"); }
  void OnPointerHeld(const PointerEventInfo&) override { Write("held"); }
  void OnSubmit() override { Write("submit"); }
  void OnSelect() override { Write("select"); }
  void OnDeselect() override { Write("deselect"); }

 private:
  void Write(const std::string& what) { log_->push_back(name() + " " + what); }
  std::vector<std::string>* log_;
};

}  // namespace engine::test
