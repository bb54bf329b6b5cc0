#pragma once

namespace engine {

class TypeRegistry;

// Clips, mixers and players, under "Engine.Audio.".
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
