#pragma once

#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that runs onClick when it is clicked or submitted while interactable.
class Button : public Selectable, public IPointerClickListener, public ISubmitListener {
 public:
  EventList<>& onClick() { return onClick_; }

  void OnPointerClick(const PointerEventInfo& info) override;
  // Presses the button as the submit key does: onClick when it is active and interactable.
  void OnSubmit() override;

 private:
  void Press();

  EventList<> onClick_;
};

}  // namespace engine
