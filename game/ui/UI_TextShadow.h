#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

// Mirrors the text on its own object into shadowTarget: at start and, checked once per frame,
// whenever the text has changed since.
class UI_TextShadow : public engine::Component {
 public:
  engine::Ref<engine::Text> shadowTarget;
  engine::Ref<engine::Text> selfText;

  void OnStart() override;
  void OnFrameStep() override;

 private:
  void Mirror();

  std::string lastSeen_;
};

}  // namespace game
