#pragma once

namespace engine {
class TypeRegistry;
}

namespace util {

// The audio service, the sound-effect player and its table, and the animated label.
void RegisterAudioTextTypes(engine::TypeRegistry& registry);

}  // namespace util
