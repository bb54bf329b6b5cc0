#pragma once

#include <functional>
#include <utility>

#include "engine/ui/EventList.h"

namespace vs {

// The argument of a custom transition handler: the operation to call when the handler's own
// transition is done (empty for shows). Calling an empty one does nothing.
class ViewElementCallback {
 public:
  ViewElementCallback() = default;
  explicit ViewElementCallback(std::function<void()> action) : action_(std::move(action)) {}

  void Invoke() const {
    if (action_) action_();
  }
  bool empty() const { return !action_; }

 private:
  std::function<void()> action_;
};

// Custom show and leave handlers of a view element; persistent ones come from content.
using ViewElementEvent = engine::EventList<ViewElementCallback>;

}  // namespace vs
