#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class AdAgent;
class Button;
class SceneObject;
class Text;

// The drawn advertisement: a full-screen layer above every other layer, with a title, a
// countdown and a close button that becomes usable when the countdown ends. It follows the
// agent: shown while an ad runs, hidden otherwise. Its objects are made on the first show and
// kept across scene loads.
class AdScreen {
 public:
  static constexpr int kSortingOrder = 32000;

  // Shows, updates or hides the screen for what the agent is showing.
  void Update(const AdAgent& agent);

  bool visible() const;
  // The countdown's text ("3", then "" once the ad may be closed).
  std::string countdownText() const;
  Button* closeButton() const;

 private:
  void Build();

  Ref<SceneObject> root_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Button> close_;
};

}  // namespace engine
