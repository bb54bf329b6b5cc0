#pragma once

#include "engine/math/Rect.h"

namespace engine {

class RenderTarget;
class Texture;

// Draws the whole texture stretched over `area` (target pixels from the bottom left), sampled
// by its filter mode and blended over what the target holds.
void DrawTexture(RenderTarget& target, const Texture& texture, Rect area);

}  // namespace engine
