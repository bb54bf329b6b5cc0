#pragma once

#include "engine/scene/Component.h"

namespace fw {

// Injects the application's shared instances into the components of its object and of the
// object's active descendants when it is created. Objects made during play (from templates)
// receive their injection points this way; it needs the application controller to exist.
class ApplicationAutoInjecter : public engine::Component {
 public:
  bool injectFinish = false;

  // NullReferenceError when there is no application controller.
  void OnCreated() override;
};

}  // namespace fw
