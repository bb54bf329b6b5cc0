#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace physics_test {

// Writes "<self> enter|stay|exit <other>" for each trigger callback it gets; `onEnter` runs
// after the line is written, so a test can act from inside the callback.
class TriggerRecorder : public engine::Component {
 public:
  explicit TriggerRecorder(std::vector<std::string>* log) : log_(log) {}

  void OnTriggerEnter(engine::Collider& other) override {
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

  std::function<void(engine::Collider&)> onEnter;

 private:
  void Write(const char* kind, const engine::Collider& other) {
    log_->push_back(name() + " " + kind + " " + other.name());
    depths.push_back(transform().position().z);
  }

 public:
  // This object's z at each line.
  std::vector<float> depths;

 private:
  std::vector<std::string>* log_;
};

// Drops consecutive repeats, so a run of stays reads as one line.
inline std::vector<std::string> Collapsed(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log) {
    if (out.empty() || out.back() != line) out.push_back(line);
  }
  return out;
}

}  // namespace physics_test
