#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class UiDrawList;
class World;

// Fills `list` with every visible UI graphic of the World's drawing layers for a screen of
// `screenSize` pixels: layers by sort order, then hierarchy, group alpha applied, mesh
// modifiers run. The renderer calls it once per drawn frame.
void CollectUiDrawList(World& world, Vector2 screenSize, UiDrawList& list);

}  // namespace engine
