#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vs::tests {

enum class Shape : std::int32_t { First = 1, Second = 2 };
enum class Sides : std::int32_t { None = 0, Left = 1, Right = 2, Top = 4 };

// An event handler class for bindings: records who called it with which sender.
class ViewModelHandler : public engine::Component {
 public:
  void OnOk(engine::Component& sender) { calls.push_back("OnOk:" + sender.name()); }
  void OnCancel(engine::Component& sender) { calls.push_back("OnCancel:" + sender.name()); }
  void Fails(engine::Component&) { throw std::runtime_error("handler failed"); }
  int Counts(engine::Component&) { return 0; }
  void Runs(engine::Component&) {
    if (onRuns) onRuns();
  }

  static inline std::function<void()> onRuns;

  static inline std::vector<std::string> calls;
};

// A component with a plain field, a private one and a property, for member access.
class ViewModelTarget : public engine::Component {
 public:
  float speed = 1.0f;
  std::string label = "template";
  const std::string& title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

 private:
  friend void RegisterViewModelFixtureTypes();
  std::string title_ = "template title";
  int hidden_ = 3;
};

void RegisterViewModelFixtureTypes();

}  // namespace vs::tests
