#pragma once

#include <functional>
#include <string>

#include "engine/content/ContentReport.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "viewsystem/IViewElementInjectable.h"

namespace vs {
class ViewController;
class ViewElement;
}  // namespace vs

// A component that unique elements of the test content carry for the injection table.
class InjectedPanel : public engine::Component, public vs::IViewElementInjectable {};

// A fresh World running the scene of tests/viewsystem/fixtures/vscontroller/: a view
// controller over the test pages, stepped at 60 Hz. The controller has built its tables.
class ViewControllerWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ViewControllerWorld();

  void Frames(int count = 1) { driver.Run(count); }
  // Runs frames until `done`, at most `limit`: the number of frames it took, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 300);
  // Changes to the page and runs until the change has completed; false if it never did.
  bool Settle(const std::string& page);
  // Frames stepped since the controller's first one.
  int frame() const;
  vs::ViewController& controller() const;
  // The run-time element of the item with that display name on the page or state.
  vs::ViewElement* PageElement(const std::string& page, const std::string& item) const;
  vs::ViewElement* StateElement(const std::string& state, const std::string& item) const;
  // Shown and its object active.
  static bool Visible(const vs::ViewElement* element);

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};
  engine::ContentReport report;

 private:
  long startFrame_ = 0;
};
