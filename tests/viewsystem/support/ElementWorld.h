#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/MicroRoutine.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace vs {
class ViewElement;
class ViewElementPool;
class ViewElementRuntimePool;
}  // namespace vs

// Stands in for the view controller: it hands the elements its runner, steps the runner late
// in every frame, and owns the element pools.
class ElementRoutineHost : public engine::Component {
 public:
  void OnCreated() override;
  void OnLateStep() override { runner.Update(); }

  vs::MicroRoutine runner;
};

// Writes every hook it receives into a shared list, as "Name:Hook".
class HookRecorder : public engine::Component, public vs::IViewElementLifeCycle {
 public:
  HookRecorder(std::vector<std::string>& log, std::string name)
      : log_(&log), name_(std::move(name)) {}

  void OnBeforeShow() override { Write("BeforeShow"); }
  void OnBeforeLeave() override { Write("BeforeLeave"); }
  void OnStartShow() override { Write("StartShow"); }
  void OnStartLeave() override { Write("StartLeave"); }
  void OnChangePage(bool show) override { Write(show ? "ChangePage(true)" : "ChangePage(false)"); }
  void OnChangedPage() override { Write("ChangedPage"); }

 private:
  void Write(const char* hook) { log_->push_back(name_ + ":" + hook); }

  std::vector<std::string>* log_;
  std::string name_;
};

// A World with the view system's types and the element fixtures loaded, a root canvas with a
// page root, a stand-in controller and the element pools, stepped at 60 Hz.
class ElementWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ElementWorld();
  ~ElementWorld();

  void Frames(int count = 1) { driver.Run(count); }
  // Frames enough for `seconds` of game time, and one more.
  void Seconds(float seconds);

  // The element of a template of tests/viewsystem/fixtures/vselement ("StateElement").
  vs::ViewElement& Template(std::string_view name);
  // An instance from the runtime pool.
  vs::ViewElement& Request(std::string_view name);
  // An instance shown on the page root at once.
  vs::ViewElement& Shown(std::string_view name);
  // Adds a hook recorder to the element's object.
  HookRecorder& Record(vs::ViewElement& element, std::vector<std::string>& log,
                       std::string name = "E");

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* pageRoot = nullptr;
  engine::RectTransform* otherParent = nullptr;
  ElementRoutineHost* host = nullptr;
  vs::ViewElementPool* holder = nullptr;
  vs::ViewElementRuntimePool* pool = nullptr;
};
