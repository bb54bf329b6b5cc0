/*
 * Passes its whole scene object to Destroy from the creation hook.
 */
#include "game/TestObj.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"

namespace game {

void TestObj::OnCreated() {
  engine::Destroy(sceneObject());
}

}  // namespace game
