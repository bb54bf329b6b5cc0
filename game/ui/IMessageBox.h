#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "game/ui/BtnLayout.h"
#include "game/ui/BtnWrapper.h"

namespace engine {
class Sprite;
}

namespace game {

// The game's modal question box as the match logic asks it: a title, a text, an optional
// picture and buttons. The match logic finds the box among the loaded scenes' components.
class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // Shows the box and returns the handle of its show routine (empty when the show was refused).
  // OnAutoClose, when set, gives the box a countdown that closes it by itself and then calls it.
  virtual engine::RoutineHandle ShowMessage(const std::string& title, const std::string& content,
                                            std::vector<BtnWrapper> btns,
                                            const engine::Sprite* sprite, BtnLayout layuot,
                                            std::function<void()> OnAutoClose,
                                            bool CloseOnAnyBtnClick) = 0;
  // True from the end of a show until the box starts to leave.
  virtual bool IsShowing() const = 0;
};

}  // namespace game
