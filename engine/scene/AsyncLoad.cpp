/*
 * Stores the scene name and direction; progress and completion keep their defaults.
 */
#include "engine/scene/AsyncLoad.h"

namespace engine {

AsyncLoad::AsyncLoad(std::string sceneName, bool unload)
    : sceneName_(std::move(sceneName)), unload_(unload) {}

}  // namespace engine
